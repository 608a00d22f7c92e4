// Full screen in the browser as SDL shows it: SDL_FULLSCREEN on the video surface follows SDL's own
// requests to the page, and the page's full screen left by itself clears it in the event pump, unless
// a later request has come since. Under node, with a page that serves the painter at once.
#include <SDL/SDL.h>
#include <emscripten/emscripten.h>
#include <gtest/gtest.h>

#include "web_sdl/private/page_events.h"

namespace {

// The page's side as node lacks it: the screen's size and the device's ratio, a painter that takes every
// request at once, and SDL's last full-screen request noted.
constexpr const char* kPageStandIn = R"(
  globalThis.screen = { width: 1024, height: 768 };
  globalThis.devicePixelRatio = 1;
  Module.page = {
    lastRequest: 0,
    lastFullScreen: false,
    startPainter(block) {
      setInterval(() => { Atomics.store(HEAP32, block >> 2, 0); Atomics.notify(HEAP32, block >> 2); }, 1);
    },
    setFullScreen(fullScreen, request) {
      this.lastFullScreen = fullScreen;
      this.lastRequest = request;
    },
    setCanvasSize() {},
    showPointer() {},
  };
)";

struct PageRequest {
  bool fullScreen;
  int number;
};

// Waited for on the page's thread, after the requests that SDL sent there before it.
PageRequest LastPageRequest() {
  return {MAIN_THREAD_EM_ASM_INT({ return Module.page.lastFullScreen ? 1 : 0; }) != 0,
          MAIN_THREAD_EM_ASM_INT({ return Module.page.lastRequest; })};
}

bool ShowsFullScreen() { return (SDL_GetVideoSurface()->flags & SDL_FULLSCREEN) != 0; }

void PumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
  }
}

class PageFullScreen : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    MAIN_THREAD_EM_ASM({ eval(UTF8ToString($0)); }, kPageStandIn);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
  }
};

TEST_F(PageFullScreen, LeftByThePageItIsClearedOnTheSurfaceInTheEventPump) {
  ASSERT_NE(SDL_SetVideoMode(1024, 768, 32, SDL_FULLSCREEN), nullptr);
  EXPECT_TRUE(ShowsFullScreen());
  const PageRequest asked = LastPageRequest();
  EXPECT_TRUE(asked.fullScreen);

  Web_FullScreenLeft(asked.number);
  EXPECT_TRUE(ShowsFullScreen()) << "the surface changed outside the event pump";
  PumpEvents();
  EXPECT_FALSE(ShowsFullScreen());
  EXPECT_EQ(SDL_GetVideoSurface()->w, 1024) << "the surface itself stays";
}

TEST_F(PageFullScreen, AReportOvertakenByALaterRequestChangesNothing) {
  ASSERT_NE(SDL_SetVideoMode(1024, 768, 32, SDL_FULLSCREEN), nullptr);
  const int first = LastPageRequest().number;
  ASSERT_NE(SDL_SetVideoMode(640, 480, 32, 0), nullptr);
  ASSERT_NE(SDL_SetVideoMode(1024, 768, 32, SDL_FULLSCREEN), nullptr);
  Web_FullScreenLeft(first);
  PumpEvents();
  EXPECT_TRUE(ShowsFullScreen());
  EXPECT_EQ(LastPageRequest().number, first + 2);
}

TEST_F(PageFullScreen, TogglingAsksThePageAndTurnsTheFlag) {
  SDL_Surface* surface = SDL_SetVideoMode(1024, 768, 32, SDL_FULLSCREEN);
  ASSERT_NE(surface, nullptr);
  ASSERT_EQ(SDL_WM_ToggleFullScreen(surface), 1);
  EXPECT_FALSE(ShowsFullScreen());
  EXPECT_FALSE(LastPageRequest().fullScreen);
  ASSERT_EQ(SDL_WM_ToggleFullScreen(surface), 1);
  EXPECT_TRUE(ShowsFullScreen());
  EXPECT_TRUE(LastPageRequest().fullScreen);

  SDL_Surface* other = SDL_CreateRGBSurface(0, 8, 8, 32, 0xFF0000, 0xFF00, 0xFF, 0);
  EXPECT_EQ(SDL_WM_ToggleFullScreen(other), 0) << "only the video surface shows full screen";
  SDL_FreeSurface(other);
}

}  // namespace
