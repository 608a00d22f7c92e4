// The process in a real X server: its window and caption, the close box, and the start-up failures.
#include <gtest/gtest.h>

#include "harness/xserver_harness.h"

namespace {

using namespace std::chrono_literals;

// Audio has no device here; the dummy driver keeps the sound library quiet.
const std::vector<std::string> kQuietAudio = {"SDL_AUDIODRIVER=dummy"};

TEST(FrameStartup, WindowIsCaptionedUntitledAndTheCloseBoxEndsWithStatusZero) {
  xharness::XServer x;
  xharness::ProgramRun run(DISPATCH_BOARD_BINARY, {}, x.environment(kQuietAudio));
  const auto window = x.findWindow("Untitled", 10s);
  ASSERT_TRUE(window) << run.stderrText();
  ASSERT_TRUE(x.closeWindow(*window));
  EXPECT_EQ(run.waitExit(1s), 0);
  EXPECT_EQ(run.stdoutText(), "");
  EXPECT_EQ(run.stderrText(), "");
}

TEST(FrameStartup, VideoThatCannotStartEndsWithStatus100AndSaysWhy) {
  xharness::XServer x;
  xharness::ProgramRun run(DISPATCH_BOARD_BINARY, {},
                           x.environment({"SDL_AUDIODRIVER=dummy", "SDL_VIDEODRIVER=nosuchdriver"}));
  EXPECT_EQ(run.waitExit(10s), 100);
  EXPECT_TRUE(xharness::matchesWhole(run.stderrText(), "Unable to init SDL: [^\n]+\n")) << run.stderrText();
  EXPECT_TRUE(x.windowsMatching("Untitled").empty());
}

TEST(FrameStartup, FontLibraryThatCannotStartEndsWithStatus7000Silently) {
  xharness::XServer x;
  xharness::ProgramRun run(FRAME_PROBE_NO_TTF_BINARY, {}, x.environment(kQuietAudio));
  EXPECT_EQ(run.waitExit(10s), 7000 % 256);
  EXPECT_EQ(run.stderrText(), "");
  EXPECT_EQ(run.stdoutText(), "");
}

}  // namespace
