// Stand-ins, linked into a test build of the board in place of the runtime's own, that fail or slow
// the step which the environment variable DISPATCH_TEST_FAULT names and otherwise behave as the real
// ones: "composition-strip" and "input-method" stop the start-up, "program-thread" and "timer-thread"
// leave it without that worker thread, "image-copy" leaves the line input without memory for its
// screen copies, and "slow-screen-page" makes every screen page after the start-up's first take a
// while, so that the display presents while the board's own screen replaces it.
#include <SDL/SDL_error.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string_view>

#include "frame/private/input_method.h"
#include "frame/private/thread_creation.h"
#include "platform/platform.h"
#include "screen/image_copy.h"
#include "screen/private/screen_pages.h"
#include "screen/private/screen_words.h"

namespace {

// Several presentations' worth: the main loop presents every 32 ms.
constexpr uint32_t kSlowPageMs = 200;

bool FaultNamed(std::string_view step) {
  const char* named = std::getenv("DISPATCH_TEST_FAULT");
  return named != nullptr && step == named;
}

}  // namespace

// The board composes no text, so a strip that is never made is never missed.
bool InputMethod_CreateCompositionStrip() { return !FaultNamed("composition-strip"); }

int InputMethod_Init() { return FaultNamed("input-method") ? 1 : 0; }

// The start-up makes the program thread first and the timer thread second.
SDL_Thread* Program_CreateThread(int (*entry)(void*)) {
  static std::atomic<int> threadsMade{0};
  const int made = threadsMade.fetch_add(1);
  if ((made == 0 && FaultNamed("program-thread")) || (made == 1 && FaultNamed("timer-thread"))) {
    SDL_SetError("no thread for this test");
    return nullptr;
  }
  return SDL_CreateThread(entry, nullptr);
}

PixelMemory* Image_NewPixels(size_t sizeBytes) {
  if (FaultNamed("image-copy")) return nullptr;
  return new PixelMemory(sizeBytes);
}

Palette* Image_NewPalette() { return new (std::nothrow) Palette(); }

// The first page is the start-up's text screen, made before the program thread exists. The board's
// mode 12 page comes next, on the program thread, while the old screen is already released: all
// that time the display must stay held off.
PixelMemory* Screen_NewPagePixels(size_t sizeBytes) {
  static std::atomic<int> pagesMade{0};
  if (pagesMade.fetch_add(1) > 0 && FaultNamed("slow-screen-page")) {
    Platform_Sleep(kSlowPageMs);
    if (displayLock.load() != 2) std::fputs("the display was free while the screen was replaced\n", stderr);
  }
  return new PixelMemory(sizeBytes);
}
