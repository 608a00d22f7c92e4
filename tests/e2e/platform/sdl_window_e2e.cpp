// The maximise of the SDL window, seen as the request a window manager receives.
#include <gtest/gtest.h>

#include "harness/xserver_harness.h"

using namespace std::chrono_literals;
using xharness::ProgramRun;
using xharness::WindowId;
using xharness::XServer;

namespace {

// No window manager is started here, so the test checks the message sent to the root window, not a
// change of size.
TEST(PlatformMaximiseWindow, AsksTheWindowManagerToMaximiseBothWays) {
  XServer x;
  // Watching begins before the probe starts, so the request cannot arrive unseen.
  x.watchRootMessages();
  ProgramRun probe(PLATFORM_PROBE, {"maximise"}, x.environment({"SDL_AUDIODRIVER=dummy"}));
  const std::optional<WindowId> window = x.findWindow("Probe Window", 10s);
  ASSERT_TRUE(window) << probe.stderrText();
  ASSERT_TRUE(x.focus(*window));
  // The probe's second thread waits for this key press before it asks for the maximise.
  ASSERT_TRUE(x.key("space"));

  std::optional<xharness::RootMessage> request;
  ASSERT_TRUE(xharness::waitUntil(
      [&] {
        for (const xharness::RootMessage& message : x.rootMessages()) {
          // With several such messages, the last one listed is kept.
          if (message.type == "_NET_WM_STATE") request = message;
        }
        return request.has_value();
      },
      5s));
  EXPECT_EQ(request->window, *window);
  EXPECT_EQ(request->values[0], 1);  // add
  EXPECT_EQ(x.atomName(request->values[1]), "_NET_WM_STATE_MAXIMIZED_VERT");
  EXPECT_EQ(x.atomName(request->values[2]), "_NET_WM_STATE_MAXIMIZED_HORZ");
  EXPECT_TRUE(x.windowVisible(*window));

  // The probe serves its window until this close, then joins its second thread and exits.
  ASSERT_TRUE(x.closeWindow(*window));
  EXPECT_EQ(probe.waitExit(10s), 0) << probe.stderrText();
}

}  // namespace
