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
#include "screen/private/screen_text.h"
#include "screen/private/screen_words.h"
#include "screen/screen_image.h"

static_assert(std::endian::native == std::endian::little, "the pixel cache's words are read as its bytes");

namespace {

int fullScreenRequests = 0;

constexpr uint32_t kRedMask = 0xFF0000;
constexpr uint32_t kGreenMask = 0xFF00;
constexpr uint32_t kBlueMask = 0xFF;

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
  // As set (kDesktopScale for the desktop's); WindowScale takes either to the nearest of 1 to 8.
  int windowScale = kPictureScaleMin;
  std::vector<RowRun> changedRows;  // of the last presentation that drew only some rows
  std::vector<SDL_Rect> updateRects;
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

// Moves the full-screen state to next, which differs from the current one; the caller sets a new video mode.
void ChangeFullScreenMode(int next) {
  const int current = fullScreenMode.load();
  fullScreenMode.store(next);
  screenValid.store(0);
  if (current == 0) SDL_ShowCursor(SDL_DISABLE);
  if (next == 0) SDL_ShowCursor(SDL_ENABLE);
}

// A full-screen surface that SDL shows without SDL_FULLSCREEN has left full screen by itself (the
// browser's own full screen left with its Escape): one request back to the window. True when taken.
bool FollowSurfaceOutOfFullScreen() {
  if (fullScreenMode.load() == 0 || display.surface == nullptr || (display.surface->flags & SDL_FULLSCREEN) != 0) {
    return false;
  }
  ChangeFullScreenMode(0);
  return true;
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
  ChangeFullScreenMode(next);
  return true;
}

int WindowScale() {
  const int scale = display.windowScale == kDesktopScale ? Platform_DesktopScale() : display.windowScale;
  return std::clamp(scale, kPictureScaleMin, kPictureScaleMax);
}

// In the window the surface is the picture at the window's scale; in full screen the chosen mode, with
// the picture centred at the largest scale that fits.
SurfaceLayout LayoutFor(PictureSize picture, const FullScreenChoice& choice) {
  const int state = fullScreenMode.load();
  const int chosen = state == 1 ? choice.closest : state == 2 ? choice.closestFourByThree : -1;
  if (chosen < 0) {
    const int scale = WindowScale();
    return {picture.width * scale, picture.height * scale, false, 0, 0, scale};
  }
  const VideoMode& mode = videoModes[static_cast<size_t>(chosen)];
  const int scale = Display_FullScreenScale(picture.width, picture.height, mode);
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
  ChangeFullScreenMode(0);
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

// What a presentation must draw: nothing, the whole picture, or the rows that changed, with the
// changed words of the pixel cache still to be taken from the live image.
struct CacheComparison {
  bool redraw;
  bool whole;
  ChangedWords changed;
};

// Compares the page with the caches and takes the palette into its cache; the pixels are taken
// into theirs just before the picture is drawn. Only a pixel page of whole words a row can draw
// some of its rows; a text page, a new cache or a new palette redraws all of them.
CacheComparison CompareWithCaches(const ScreenImage& page) {
  const PixelMemory& live = *page.pixels;
  bool whole = screenValid.load() == 0 || page.isText || page.width % 8 != 0;
  if (live.sizeBytes() != display.pixelCacheBytes) {
    display.pixelCache.assign(live.sizeWords(), 0);
    display.pixelCacheBytes = live.sizeBytes();
    whole = true;
  }
  const ChangedWords changedWords = Display_FindChangedWords(live, display.pixelCache.data());
  const size_t paletteEntries = page.isText ? 16 : size_t{1} << std::min<int>(page.bitsPerPixel, 8);
  whole = RefreshPaletteCache(*page.palette, paletteEntries) || whole;
  return {whole || changedWords.any(), whole, changedWords};
}

// Takes what changed of the live image into the pixel cache: for a whole picture the changed words;
// otherwise the rows among them that differ, each copied as soon as it is found, so that the picture
// drawn from the cache is the image as it stood during that one short pass. False when no row differs
// any more (what differed was drawn back as it was).
bool TakeIntoCache(const ScreenImage& page, const CacheComparison& comparison) {
  const PixelMemory& live = *page.pixels;
  uint64_t* cache = display.pixelCache.data();
  if (comparison.whole) {
    Display_CopyToCache(live, cache, comparison.changed);
    return true;
  }
  Display_TakeChangedRows(live, cache, comparison.changed, page.width / 8u, display.changedRows);
  return !display.changedRows.empty();
}

// The rows of the picture drawn from the cache: all, or the runs of changed rows.
void DrawPicture(const ScreenImage& page, bool whole, const PictureTarget& target) {
  const auto* cached = reinterpret_cast<const uint8_t*>(display.pixelCache.data());
  if (page.isText) {
    Display_DrawTextPage(cached, page.width, page.height, page.font, display.paletteCache, target);
    return;
  }
  const bool sixteenColors = page.bitsPerPixel <= 4;
  if (whole) {
    Display_ConvertPicture(cached, page.width, page.height, display.paletteCache, sixteenColors, target);
    return;
  }
  for (const RowRun& run : display.changedRows) {
    PictureTarget runTarget = target;
    runTarget.offsetY += run.first * target.scale;
    Display_ConvertPicture(cached + static_cast<size_t>(run.first) * page.width, page.width, run.count,
                           display.paletteCache, sixteenColors, runTarget);
  }
}

// The surface's rows that the drawn picture rows cover, a run at a time: the whole surface, or each
// run of changed rows across the picture's width.
template <class EachRun>
void ForEachDrawnRun(bool whole, const SurfaceLayout& layout, PictureSize picture, EachRun&& eachRun) {
  if (whole) {
    eachRun(SDL_Rect{0, 0, static_cast<Uint16>(layout.width), static_cast<Uint16>(layout.height)});
    return;
  }
  for (const RowRun& run : display.changedRows) {
    eachRun(SDL_Rect{static_cast<Sint16>(layout.offsetX),
                     static_cast<Sint16>(layout.offsetY + run.first * layout.scale),
                     static_cast<Uint16>(picture.width * layout.scale), static_cast<Uint16>(run.count * layout.scale)});
  }
}

// False when the video mode the picture needs cannot be set.
bool PresentPage(const ScreenImage& page) {
  const PictureSize picture = PictureSizeOf(page);
  if (picture.width <= 0 || picture.height <= 0) return true;
  const FullScreenChoice choice = Display_ChooseFullScreenModes(videoModes, picture.width, picture.height);
  const bool leftFullScreen = FollowSurfaceOutOfFullScreen();
  const bool forceVideoMode = StepFullScreenCycle(choice) || leftFullScreen;
  SurfaceLayout layout = LayoutFor(picture, choice);
  if (forceVideoMode || layout.width != display.surfaceWidth || layout.height != display.surfaceHeight) {
    if (!SetVideoMode(layout) && !(layout.fullScreen && BackToTheWindow(picture, choice, layout))) return false;
  }
  const CacheComparison comparison = CompareWithCaches(page);
  if (!comparison.redraw) return true;

  if (!TakeIntoCache(page, comparison)) return true;

  SDL_Surface* surface = display.surface;
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return true;
  const size_t surfacePitchPixels = surface->pitch / sizeof(uint32_t);
  PictureTarget target{display.converting ? display.convertBuffer.data() : static_cast<uint32_t*>(surface->pixels),
                       display.converting ? static_cast<size_t>(layout.width) : surfacePitchPixels, layout.offsetX,
                       layout.offsetY, layout.scale};
  if (screenValid.load() == 0) {
    std::memset(target.pixels, 0, target.pitchPixels * sizeof(uint32_t) * static_cast<size_t>(layout.height));
  }
  DrawPicture(page, comparison.whole, target);
  display.updateRects.clear();
  ForEachDrawnRun(comparison.whole, layout, picture, [&](const SDL_Rect& rows) {
    display.updateRects.push_back(rows);
    if (!display.converting) return;
    const SDL_PixelFormat& format = *surface->format;
    const size_t firstPixel = static_cast<size_t>(rows.y) * static_cast<size_t>(layout.width);
    Display_MoveToSurfaceFormat(display.convertBuffer.data() + firstPixel, layout.width, rows.h,
                                static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(rows.y) * surface->pitch,
                                surface->pitch, format.Rmask, format.Gmask, format.Bmask);
  });
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  // A whole picture updates the whole window; otherwise each run of changed rows is its own
  // rectangle, since between the clock's row at the top and a notice further down lies most of it.
  if (comparison.whole) {
    SDL_UpdateRect(surface, 0, 0, 0, 0);
  } else {
    SDL_UpdateRects(surface, static_cast<int>(display.updateRects.size()), display.updateRects.data());
  }
  screenValid.store(1);
  return true;
}

}  // namespace

uint32_t Display_VideoModeCount() { return display.videoModeCount; }

void Display_RequestFullScreenToggle() { ++fullScreenRequests; }

int Display_FullScreenRequests() { return fullScreenRequests; }

void Display_DropFullScreenRequests() { fullScreenRequests = 0; }

void Display_SetWindowScale(int scale) { display.windowScale = scale; }

bool Display_Present() {
  GrantDisplayLock();
  const ScreenImage* page = displayPage.load();
  // Nothing is drawn while a mode change replaces the image.
  if (displayLock.load() == 0 && page != nullptr && page->pixels != nullptr && page->palette != nullptr) {
    if (!PresentPage(*page)) return false;
    ScreenText_Follow(*page);
  }
  GrantDisplayLock();
  // The line input hands the display back with -1: this presentation was the last it asked for.
  int32_t handedBack = -1;
  autoDisplay.compare_exchange_strong(handedBack, 0);
  return true;
}
