// The process in a real X server: its window and caption, the close box, and the start-up failures.
#include <gtest/gtest.h>

#include "harness/xserver_harness.h"

namespace {

using namespace std::chrono_literals;

// Audio has no device here; the dummy driver keeps the sound library quiet.
const std::vector<std::string> kQuietAudio = {"SDL_AUDIODRIVER=dummy"};
// Whatever sound the machine has (none here, the machine a user meets without sound): the process
// must write nothing all the same.
const std::vector<std::string> kMachinesOwnAudio = {"SDL_AUDIODRIVER"};

TEST(FrameStartup, WindowIsCaptionedUntitledAndTheCloseBoxEndsWithStatusZero) {
  xharness::XServer x;
  xharness::ProgramRun run(DISPATCH_BOARD_BINARY, {}, x.environment(kMachinesOwnAudio));
  const auto window = x.findWindow("Untitled", 10s);
  ASSERT_TRUE(window) << run.stderrText();
  ASSERT_TRUE(x.closeWindow(*window));
  EXPECT_EQ(run.waitExit(1s), 0);
  EXPECT_EQ(run.stdoutText(), "");
  EXPECT_EQ(run.stderrText(), "");
}

TEST(FrameStartup, TheFirstBellWritesNothingWhereThereIsNoSound) {
  xharness::XServer x;
  xharness::ProgramRun run(FRAME_PROBE_BINARY, {"bell"}, x.environment(kMachinesOwnAudio));
  ASSERT_TRUE(xharness::waitUntil([&] { return run.stdoutText() == "line 2 ran\n"; }, 10s)) << run.stderrText();
  const auto window = x.findWindow("Untitled", 10s);
  ASSERT_TRUE(window);
  ASSERT_TRUE(x.closeWindow(*window));
  EXPECT_EQ(run.waitExit(1s), 0);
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

// Without a display the window system's driver cannot start, and no other driver takes its place
// unless SDL_VIDEODRIVER names one.
struct MissingDisplay {
  const char* name;
  const char* display;  // nullptr: DISPLAY unset
};

class WithoutDisplay : public ::testing::TestWithParam<MissingDisplay> {};

TEST_P(WithoutDisplay, EndsWithStatus100AndSaysWhy) {
  const MissingDisplay& missing = GetParam();
  std::vector<std::string> environment = {"SDL_VIDEODRIVER", "SDL_AUDIODRIVER=dummy"};
  environment.push_back(missing.display ? std::string("DISPLAY=") + missing.display : "DISPLAY");
  xharness::ProgramRun run(DISPATCH_BOARD_BINARY, {}, environment);
  EXPECT_EQ(run.waitExit(10s), 100);
  EXPECT_TRUE(xharness::matchesWhole(run.stderrText(), "Unable to init SDL: [^\n]+\n")) << run.stderrText();
  EXPECT_TRUE(run.stdoutText().empty()) << run.stdoutText().size() << " bytes on the standard output";
}

// No server listens on display 65000: the test servers take the lowest free numbers.
INSTANTIATE_TEST_SUITE_P(FrameStartup, WithoutDisplay,
                         ::testing::Values(MissingDisplay{"DisplayUnset", nullptr},
                                           MissingDisplay{"DeadServer", ":65000"}),
                         [](const ::testing::TestParamInfo<MissingDisplay>& missing) {
                           return std::string(missing.param.name);
                         });

TEST(FrameStartup, FontLibraryThatCannotStartEndsWithStatus7000Silently) {
  xharness::XServer x;
  xharness::ProgramRun run(FRAME_PROBE_NO_TTF_BINARY, {}, x.environment(kQuietAudio));
  EXPECT_EQ(run.waitExit(10s), 7000 % 256);
  EXPECT_EQ(run.stderrText(), "");
  EXPECT_EQ(run.stdoutText(), "");
}

}  // namespace
