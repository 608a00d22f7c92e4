// SDL's start, error text, surfaces and video in the browser: the rectangles of the video surface that
// SDL_UpdateRect and SDL_UpdateRects name are put on the page's canvas (putImageData, by the page's
// painter worker), full screen is the browser's own, and the one full-screen video mode is the screen's
// size. Full screen that the page leaves by itself shows as SDL_FULLSCREEN cleared on the surface.
#include <SDL/SDL.h>
#include <emscripten/emscripten.h>
#include <emscripten/threading.h>

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "web_sdl/private/page_events.h"
#include "web_sdl/private/video_events.h"

namespace {

constexpr int kVideoBits = 32;

std::atomic<Uint32> initialised{0};
// SDL keeps one error text; each thread sets and reads back its own.
thread_local char errorText[256] = "";

// The main thread's, as SDL's video is.
SDL_Surface* videoSurface = nullptr;
SDL_Rect screenMode{};
SDL_Rect* modeList[2] = {nullptr, nullptr};
int cursorShown = SDL_ENABLE;
// Each change of the page's full screen that SDL asks for has a number, so that a report of full
// screen left by the page is taken only for the latest one: a later request overtakes it.
Sint32 fullScreenRequest = 0;
// The number of the request whose full screen the page left, 0 for none: stored on the page's thread,
// taken on the main thread.
std::atomic<Sint32> fullScreenLeftOf{0};

// The picture handed to the painter, in the canvas's byte order (red, green, blue, alpha), as the
// canvas shows it; only the rectangles of each update are written into it.
std::vector<Uint32> frame;
// The rectangles of the picture request in flight, four words each: left, top, width, height.
std::vector<Sint32> frameRects;

// The one request to the page's painter worker (painter.js reads these words by their place): set up
// while inFlight is 0, handed over by storing 1, which the painter clears once it has drawn.
enum RequestKind : Sint32 { kSetMode = 1, kPicture = 2 };
struct PainterRequest {
  std::atomic<Sint32> inFlight{0};
  std::atomic<Sint32> kind{0};
  std::atomic<Sint32> pixels{0};
  std::atomic<Sint32> width{0};
  std::atomic<Sint32> height{0};
  std::atomic<Sint32> rectCount{0};
  std::atomic<Sint32> rects{0};
};
static_assert(sizeof(PainterRequest) == 7 * sizeof(Sint32), "painter.js reads the words by their place");
PainterRequest request;

void WaitForPainter() {
  while (request.inFlight.load(std::memory_order_acquire) != 0) {
    emscripten_futex_wait(&request.inFlight, 1, 100);
  }
}

// The fields are read by the painter only after it has seen inFlight set.
void HandOver(RequestKind kind, const void* pixels, int width, int height, const std::vector<Sint32>& rects) {
  request.kind.store(kind, std::memory_order_relaxed);
  request.pixels.store(static_cast<Sint32>(reinterpret_cast<uintptr_t>(pixels)), std::memory_order_relaxed);
  request.width.store(width, std::memory_order_relaxed);
  request.height.store(height, std::memory_order_relaxed);
  request.rectCount.store(static_cast<Sint32>(rects.size() / 4), std::memory_order_relaxed);
  request.rects.store(static_cast<Sint32>(reinterpret_cast<uintptr_t>(rects.data())), std::memory_order_relaxed);
  request.inFlight.store(1, std::memory_order_release);
  emscripten_futex_wake(&request.inFlight, 1);
}

// Puts the named rectangles of the video surface into the frame and hands them to the painter: the
// caller knows what changed, so nothing else of the picture is looked at.
void HandOverRects(const SDL_Surface* surface, int count, const SDL_Rect* rects) {
  if (surface == nullptr || surface != videoSurface) return;
  // The painter may still be copying the last picture out of the frame.
  WaitForPainter();
  frameRects.clear();
  const int width = surface->w;
  for (int i = 0; i < count; ++i) {
    const int left = std::max<int>(rects[i].x, 0);
    const int top = std::max<int>(rects[i].y, 0);
    const int right = std::min(rects[i].x + rects[i].w, width);
    const int bottom = std::min(rects[i].y + rects[i].h, surface->h);
    if (left >= right || top >= bottom) continue;
    for (int y = top; y < bottom; ++y) {
      const auto* in = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
      Uint32* out = frame.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
      for (int x = left; x < right; ++x) {
        const Uint32 pixel = in[x];
        out[x] = 0xFF000000u | (pixel & 0xFF) << 16 | (pixel & 0xFF00) | (pixel >> 16 & 0xFF);
      }
    }
    frameRects.insert(frameRects.end(), {left, top, right - left, bottom - top});
  }
  if (!frameRects.empty()) HandOver(kPicture, frame.data(), width, surface->h, frameRects);
}

void AskPageForFullScreen(bool fullScreen) {
  ++fullScreenRequest;
  MAIN_THREAD_ASYNC_EM_ASM({ Module.page.setFullScreen($0 != 0, $1); }, fullScreen ? 1 : 0, fullScreenRequest);
}

Uint8 ShiftOf(Uint32 mask) {
  Uint8 shift = 0;
  if (mask == 0) return 0;
  while ((mask & 1) == 0) {
    mask >>= 1;
    ++shift;
  }
  return shift;
}

Uint8 LossOf(Uint32 mask) {
  Uint8 bits = 0;
  for (; mask != 0; mask >>= 1) bits = static_cast<Uint8>(bits + (mask & 1));
  return static_cast<Uint8>(8 - bits);
}

SDL_Surface* NewSurface(Uint32 flags, int width, int height, int bits, Uint32 red, Uint32 green, Uint32 blue,
                        Uint32 alpha) {
  if (bits != 32 || width <= 0 || height <= 0) {
    SDL_SetError("only 32-bit surfaces are made here");
    return nullptr;
  }
  auto* format = static_cast<SDL_PixelFormat*>(std::calloc(1, sizeof(SDL_PixelFormat)));
  auto* surface = static_cast<SDL_Surface*>(std::calloc(1, sizeof(SDL_Surface)));
  void* pixels = std::calloc(static_cast<size_t>(width) * static_cast<size_t>(height), 4);
  if (format == nullptr || surface == nullptr || pixels == nullptr) {
    std::free(format);
    std::free(surface);
    std::free(pixels);
    SDL_SetError("Out of memory");
    return nullptr;
  }
  format->BitsPerPixel = 32;
  format->BytesPerPixel = 4;
  format->Rmask = red;
  format->Gmask = green;
  format->Bmask = blue;
  format->Amask = alpha;
  format->Rshift = ShiftOf(red);
  format->Gshift = ShiftOf(green);
  format->Bshift = ShiftOf(blue);
  format->Ashift = ShiftOf(alpha);
  format->Rloss = LossOf(red);
  format->Gloss = LossOf(green);
  format->Bloss = LossOf(blue);
  format->Aloss = LossOf(alpha);
  format->alpha = SDL_ALPHA_OPAQUE;
  surface->flags = flags & ~static_cast<Uint32>(SDL_HWSURFACE);
  surface->format = format;
  surface->w = width;
  surface->h = height;
  surface->pitch = static_cast<Uint16>(width * 4);
  surface->pixels = pixels;
  surface->clip_rect = SDL_Rect{0, 0, static_cast<Uint16>(width), static_cast<Uint16>(height)};
  surface->refcount = 1;
  return surface;
}

Uint8 Channel(Uint32 pixel, Uint32 mask, Uint8 shift, Uint8 loss) {
  return static_cast<Uint8>(((pixel & mask) >> shift) << loss);
}

}  // namespace

void SDL_SetError(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(errorText, sizeof errorText, format, arguments);
  va_end(arguments);
}

char* SDL_GetError() { return errorText; }

int SDL_Init(Uint32 flags) {
  // The screen's size in the device's pixels, read once: the one full-screen video mode, which the page
  // shows a pixel of the canvas to a pixel of the device.
  screenMode.w = static_cast<Uint16>(MAIN_THREAD_EM_ASM_INT({ return Math.round(screen.width * devicePixelRatio); }));
  screenMode.h = static_cast<Uint16>(MAIN_THREAD_EM_ASM_INT({ return Math.round(screen.height * devicePixelRatio); }));
  modeList[0] = &screenMode;
  MAIN_THREAD_ASYNC_EM_ASM({ Module.page.startPainter($0); }, &request);
  initialised.fetch_or(flags);
  return 0;
}

int SDL_InitSubSystem(Uint32 flags) {
  initialised.fetch_or(flags);
  return 0;
}

Uint32 SDL_WasInit(Uint32 flags) { return initialised.load() & flags; }

void SDL_Quit() { initialised.store(0); }

SDL_Surface* SDL_CreateRGBSurface(Uint32 flags, int width, int height, int depth, Uint32 red, Uint32 green, Uint32 blue,
                                  Uint32 alpha) {
  return NewSurface(flags, width, height, depth, red, green, blue, alpha);
}

void SDL_FreeSurface(SDL_Surface* surface) {
  if (surface == nullptr || surface == videoSurface || --surface->refcount > 0) return;
  std::free(surface->pixels);
  std::free(surface->format);
  std::free(surface);
}

int SDL_LockSurface(SDL_Surface* surface) {
  ++surface->locked;
  return 0;
}

void SDL_UnlockSurface(SDL_Surface* surface) {
  if (surface->locked > 0) --surface->locked;
}

SDL_Rect** SDL_ListModes(SDL_PixelFormat*, Uint32 flags) {
  if ((flags & SDL_FULLSCREEN) == 0) return reinterpret_cast<SDL_Rect**>(-1);
  return screenMode.w > 0 && screenMode.h > 0 ? modeList : nullptr;
}

SDL_Surface* SDL_GetVideoSurface() { return videoSurface; }

SDL_Surface* SDL_SetVideoMode(int width, int height, int bits, Uint32 flags) {
  if (bits != 0 && bits != kVideoBits) {
    SDL_SetError("only %d bits per pixel", kVideoBits);
    return nullptr;
  }
  SDL_Surface* surface = NewSurface(flags & SDL_FULLSCREEN, width, height, kVideoBits, 0xFF0000, 0xFF00, 0xFF, 0);
  if (surface == nullptr) return nullptr;
  // The painter may still be copying the last picture out of the frame.
  WaitForPainter();
  if (videoSurface != nullptr) {
    SDL_Surface* old = videoSurface;
    videoSurface = nullptr;
    SDL_FreeSurface(old);
  }
  videoSurface = surface;
  frame.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0xFF000000u);
  frameRects.clear();
  HandOver(kSetMode, nullptr, width, height, frameRects);
  MAIN_THREAD_ASYNC_EM_ASM({ Module.page.setCanvasSize($0, $1); }, width, height);
  AskPageForFullScreen((flags & SDL_FULLSCREEN) != 0);
  return surface;
}

int SDL_WM_ToggleFullScreen(SDL_Surface* surface) {
  if (surface == nullptr || surface != videoSurface) return 0;
  surface->flags ^= SDL_FULLSCREEN;
  AskPageForFullScreen((surface->flags & SDL_FULLSCREEN) != 0);
  return 1;
}

void Web_FollowPageFullScreen() {
  const Sint32 left = fullScreenLeftOf.exchange(0);
  if (left == 0 || left != fullScreenRequest || videoSurface == nullptr) return;
  videoSurface->flags &= ~static_cast<Uint32>(SDL_FULLSCREEN);
}

extern "C" EMSCRIPTEN_KEEPALIVE void Web_FullScreenLeft(int requestNumber) { fullScreenLeftOf.store(requestNumber); }

void SDL_UpdateRect(SDL_Surface* surface, Sint32 x, Sint32 y, Uint32 w, Uint32 h) {
  if (surface == nullptr) return;
  // All four 0: the whole surface.
  const bool whole = x == 0 && y == 0 && w == 0 && h == 0;
  const SDL_Rect rect{static_cast<Sint16>(x), static_cast<Sint16>(y), static_cast<Uint16>(whole ? surface->w : w),
                      static_cast<Uint16>(whole ? surface->h : h)};
  HandOverRects(surface, 1, &rect);
}

void SDL_UpdateRects(SDL_Surface* surface, int count, SDL_Rect* rects) { HandOverRects(surface, count, rects); }

int SDL_UpperBlit(SDL_Surface* source, SDL_Rect* sourceRect, SDL_Surface* target, SDL_Rect* targetRect) {
  if (source == nullptr || target == nullptr) {
    SDL_SetError("no surface to blit");
    return -1;
  }
  int sourceX = sourceRect != nullptr ? sourceRect->x : 0;
  int sourceY = sourceRect != nullptr ? sourceRect->y : 0;
  int width = sourceRect != nullptr ? sourceRect->w : source->w;
  int height = sourceRect != nullptr ? sourceRect->h : source->h;
  int targetX = targetRect != nullptr ? targetRect->x : 0;
  int targetY = targetRect != nullptr ? targetRect->y : 0;
  // Clipped to both surfaces.
  if (targetX < 0) {
    sourceX -= targetX;
    width += targetX;
    targetX = 0;
  }
  if (targetY < 0) {
    sourceY -= targetY;
    height += targetY;
    targetY = 0;
  }
  if (sourceX < 0 || sourceY < 0) return 0;
  if (sourceX + width > source->w) width = source->w - sourceX;
  if (sourceY + height > source->h) height = source->h - sourceY;
  if (targetX + width > target->w) width = target->w - targetX;
  if (targetY + height > target->h) height = target->h - targetY;
  if (targetRect != nullptr) {
    *targetRect = SDL_Rect{static_cast<Sint16>(targetX), static_cast<Sint16>(targetY),
                           static_cast<Uint16>(width > 0 ? width : 0), static_cast<Uint16>(height > 0 ? height : 0)};
  }
  if (width <= 0 || height <= 0) return 0;
  const SDL_PixelFormat& from = *source->format;
  const SDL_PixelFormat& to = *target->format;
  for (int y = 0; y < height; ++y) {
    const auto* in =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(source->pixels) + (sourceY + y) * source->pitch) +
        sourceX;
    auto* out =
        reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + (targetY + y) * target->pitch) + targetX;
    for (int x = 0; x < width; ++x) {
      const Uint32 pixel = in[x];
      out[x] = static_cast<Uint32>(Channel(pixel, from.Rmask, from.Rshift, from.Rloss) >> to.Rloss) << to.Rshift |
               static_cast<Uint32>(Channel(pixel, from.Gmask, from.Gshift, from.Gloss) >> to.Gloss) << to.Gshift |
               static_cast<Uint32>(Channel(pixel, from.Bmask, from.Bshift, from.Bloss) >> to.Bloss) << to.Bshift;
    }
  }
  return 0;
}

int SDL_ShowCursor(int toggle) {
  const int before = cursorShown;
  if (toggle == SDL_ENABLE || toggle == SDL_DISABLE) {
    cursorShown = toggle;
    MAIN_THREAD_ASYNC_EM_ASM({ Module.page.showPointer($0 != 0); }, toggle);
  }
  return before;
}

void SDL_WM_SetCaption(const char* title, const char*) {
  // Waited for, so that the text is read before this returns.
  MAIN_THREAD_EM_ASM({ Module.page.setCaption(UTF8ToString($0)); }, title);
}

void SDL_WM_SetIcon(SDL_Surface* icon, Uint8*) {
  if (icon == nullptr || icon->format->BytesPerPixel != 4) return;
  std::vector<Uint32> rgba(static_cast<size_t>(icon->w) * static_cast<size_t>(icon->h));
  const SDL_PixelFormat& format = *icon->format;
  for (int y = 0; y < icon->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(icon->pixels) + y * icon->pitch);
    for (int x = 0; x < icon->w; ++x) {
      const Uint32 pixel = row[x];
      rgba[static_cast<size_t>(y * icon->w + x)] =
          0xFF000000u | static_cast<Uint32>(Channel(pixel, format.Bmask, format.Bshift, format.Bloss)) << 16 |
          static_cast<Uint32>(Channel(pixel, format.Gmask, format.Gshift, format.Gloss)) << 8 |
          Channel(pixel, format.Rmask, format.Rshift, format.Rloss);
    }
  }
  MAIN_THREAD_EM_ASM({ Module.page.setIcon($0, $1, $2); }, rgba.data(), icon->w, icon->h);
}
