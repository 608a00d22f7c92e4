// The main loop's own ends, run in a child process each.
#include <gtest/gtest.h>

#include <cstdlib>

#include "frame/program.h"
#include "support/environment.h"
#include "support/runtime_reset.h"

TEST(MainLoopDeathTest, VideoModeThatCannotBeSetEndsTheProgramWithAMessageAndStatus2) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        TestEnvironment_Set("SDL_VIDEODRIVER", "no-such-driver");
        TestRuntime_Reset();
        Program_MainLoop();
      },
      ::testing::ExitedWithCode(2), "Unable to set video mode: ");
}
