// Display_Present: the window surface, the change test against the caches, and the full-screen cycle.
#include "screen/display.h"

#include <SDL/SDL.h>

#include <algorithm>
#include <bit>
#include <cstring>

#include "core/shared_words.h"
#include "platform/platform.h"
#include "screen/private/display_convert.h"
#include "screen/private/display_text.h"
#include "screen/screen_image.h"

static_assert(std::endian::native == std::endian::little, "the pixel cache's words are read as its bytes");

int fullScreenRequests = 0;

namespace {

constexpr uint32_t kRedMask = 0xFF0000;
constexpr uint32_t kGreenMask = 0xFF00;
constexpr uint32_t kBlueMask = 0xFF;
constexpr int kDoublingMaxWidth = 512;
constexpr int kDoublingMaxHeight = 384;

struct PictureSize {
  int width;
  int height;
};

// The surface and where the picture lies on it.
struct SurfaceLayout {
  int width;
  int height;
  bool fullScreen;
  int offsetX;
  int offsetY;
  int scale;
};

struct DisplayState {
  SDL_Surface* surface = nullptr;
  int surfaceWidth = -1;  // unset, so that the first picture sets a video mode
  int surfaceHeight = -1;
  bool converting = false;              // the surface's masks are not the expected ones
  std::vector<uint32_t> convertBuffer;  // staging picture while converting
  std::vector<uint64_t> pixelCache = std::vector<uint64_t>(1);
  size_t pixelCacheBytes = 1;
  uint32_t paletteCache[256] = {};
  uint32_t videoModeCount = 0;
};

DisplayState display;

// A mode change asks with 1 and waits for 2; it then has the image to itself until it stores 0.
void GrantDisplayLock() {
  uint32_t requested = 1;
  if (displayLock.compare_exchange_strong(requested, 2)) Platform_Yield();
}

PictureSize PictureSizeOf(const ScreenImage& page) {
  if (page.isText) return {page.width * Font_Width(page.font), page.height * Font_Height(page.font)};
  return {page.width, page.height};
}

// Takes one Alt+Enter request and moves one step: window, closest mode, closest 4:3 mode.
// True when the state changed, which forces a new video mode.
bool StepFullScreenCycle(const FullScreenChoice& choice) {
  if (fullScreenRequests <= 0) return false;
  --fullScreenRequests;
  const int current = fullScreenMode.load();
  int next = 0;
  if (current == 0) {
    next = choice.closest >= 0 ? 1 : 0;
  } else if (current == 1) {
    const bool distinctFourByThree = choice.closestFourByThree >= 0 && choice.closestFourByThree != choice.closest;
    next = distinctFourByThree ? 2 : 0;
  }
  if (next == current) return false;
  fullScreenMode.store(next);
  screenValid.store(0);
  if (current == 0) SDL_ShowCursor(SDL_DISABLE);
  if (next == 0) SDL_ShowCursor(SDL_ENABLE);
  return true;
}

SurfaceLayout LayoutFor(PictureSize picture, const FullScreenChoice& choice) {
  const int state = fullScreenMode.load();
  const int chosen = state == 1 ? choice.closest : state == 2 ? choice.closestFourByThree : -1;
  if (chosen < 0) return {picture.width, picture.height, false, 0, 0, 1};
  const VideoMode& mode = videoModes[static_cast<size_t>(chosen)];
  const int scale = picture.width <= kDoublingMaxWidth && picture.height <= kDoublingMaxHeight ? 2 : 1;
  return {mode.width,
          mode.height,
          true,
          (mode.width - picture.width * scale) / 2,
          (mode.height - picture.height * scale) / 2,
          scale};
}

bool SetVideoMode(const SurfaceLayout& layout) {
  display.surfaceWidth = layout.width;
  display.surfaceHeight = layout.height;
  display.surface = SDL_SetVideoMode(layout.width, layout.height, 32, layout.fullScreen ? SDL_FULLSCREEN : 0);
  if (display.surface == nullptr) return false;
  if (layout.fullScreen) Platform_PlaceFullScreenWindow();
  ++display.videoModeCount;
  screenValid.store(0);  // a new surface holds no picture yet
  const SDL_PixelFormat& format = *display.surface->format;
  display.converting = format.Rmask != kRedMask || format.Gmask != kGreenMask || format.Bmask != kBlueMask;
  if (display.converting) {
    display.convertBuffer.assign(static_cast<size_t>(layout.width) * static_cast<size_t>(layout.height), 0);
  }
  return true;
}

// A full-screen video mode that SDL could not set: the board goes on in a window of the picture's size,
// as if the cycle had come back to it. False when not even that can be set.
bool BackToTheWindow(PictureSize picture, const FullScreenChoice& choice, SurfaceLayout& layout) {
  fullScreenMode.store(0);
  SDL_ShowCursor(SDL_ENABLE);
  layout = LayoutFor(picture, choice);
  return SetVideoMode(layout);
}

bool RefreshPaletteCache(const Palette& palette, size_t entryCount) {
  bool changed = false;
  for (size_t i = 0; i < entryCount; ++i) {
    const uint32_t entry = palette.get(i);
    changed = changed || entry != display.paletteCache[i];
    display.paletteCache[i] = entry;
  }
  return changed;
}

// What a presentation must draw: nothing, or the picture, with the changed words of the pixel
// cache still to be brought up to the live image.
struct CacheComparison {
  bool redraw;
  ChangedWords changed;
};

// Compares the page with the caches and takes the palette into its cache; the pixels are taken
// into theirs while the picture is drawn.
CacheComparison CompareWithCaches(const ScreenImage& page) {
  const PixelMemory& live = *page.pixels;
  bool changed = screenValid.load() == 0;
  if (live.sizeBytes() != display.pixelCacheBytes) {
    display.pixelCache.assign(live.sizeWords(), 0);
    display.pixelCacheBytes = live.sizeBytes();
    changed = true;
  }
  const ChangedWords changedWords = Display_FindChangedWords(live, display.pixelCache.data());
  changed = changedWords.any() || changed;
  const size_t paletteEntries = page.isText ? 16 : size_t{1} << std::min<int>(page.bitsPerPixel, 8);
  changed = RefreshPaletteCache(*page.palette, paletteEntries) || changed;
  return {changed, changedWords};
}

// The board's 16-colour picture is refreshed and converted in one pass; any other is copied into
// the cache first and drawn from there.
void DrawPicture(const ScreenImage& page, ChangedWords changed, const PictureTarget& target) {
  const PixelMemory& live = *page.pixels;
  uint64_t* cache = display.pixelCache.data();
  if (!page.isText && page.bitsPerPixel <= 4 &&
      Display_RefreshAndConvert16(Display_FastestConvertPath(), live, cache, changed, page.width, page.height,
                                  display.paletteCache, target)) {
    return;
  }
  Display_CopyToCache(live, cache, changed);
  const auto* cached = reinterpret_cast<const uint8_t*>(cache);
  if (page.isText) {
    Display_DrawTextPage(cached, page.width, page.height, page.font, display.paletteCache, target);
  } else {
    Display_ConvertPicture(cached, page.width, page.height, display.paletteCache, page.bitsPerPixel <= 4, target);
  }
}

// False when the video mode the picture needs cannot be set.
bool PresentPage(const ScreenImage& page) {
  const PictureSize picture = PictureSizeOf(page);
  if (picture.width <= 0 || picture.height <= 0) return true;
  const FullScreenChoice choice = Display_ChooseFullScreenModes(videoModes, picture.width, picture.height);
  const bool forceVideoMode = StepFullScreenCycle(choice);
  SurfaceLayout layout = LayoutFor(picture, choice);
  if (forceVideoMode || layout.width != display.surfaceWidth || layout.height != display.surfaceHeight) {
    if (!SetVideoMode(layout) && !(layout.fullScreen && BackToTheWindow(picture, choice, layout))) return false;
  }
  const CacheComparison comparison = CompareWithCaches(page);
  if (!comparison.redraw) return true;

  SDL_Surface* surface = display.surface;
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return true;
  const size_t surfacePitchPixels = surface->pitch / sizeof(uint32_t);
  PictureTarget target{display.converting ? display.convertBuffer.data() : static_cast<uint32_t*>(surface->pixels),
                       display.converting ? static_cast<size_t>(layout.width) : surfacePitchPixels, layout.offsetX,
                       layout.offsetY, layout.scale};
  if (screenValid.load() == 0) {
    std::memset(target.pixels, 0, target.pitchPixels * sizeof(uint32_t) * static_cast<size_t>(layout.height));
  }
  DrawPicture(page, comparison.changed, target);
  if (display.converting) {
    const SDL_PixelFormat& format = *surface->format;
    Display_MoveToSurfaceFormat(display.convertBuffer.data(), layout.width, layout.height,
                                static_cast<uint8_t*>(surface->pixels), surface->pitch, format.Rmask, format.Gmask,
                                format.Bmask);
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  SDL_UpdateRect(surface, 0, 0, 0, 0);
  screenValid.store(1);
  return true;
}

}  // namespace

uint32_t Display_VideoModeCount() { return display.videoModeCount; }

void Display_RequestFullScreenToggle() { ++fullScreenRequests; }

bool Display_Present() {
  GrantDisplayLock();
  const ScreenImage* page = displayPage.load();
  // Nothing is drawn while a mode change replaces the image.
  if (displayLock.load() == 0 && page != nullptr && page->pixels != nullptr && page->palette != nullptr) {
    if (!PresentPage(*page)) return false;
  }
  GrantDisplayLock();
  // The line input hands the display back with -1: this presentation was the last it asked for.
  int32_t handedBack = -1;
  autoDisplay.compare_exchange_strong(handedBack, 0);
  return true;
}
