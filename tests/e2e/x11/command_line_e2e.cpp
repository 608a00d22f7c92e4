// The Linux board's command line answered before SDL starts: without a display, where SDL could not start
// (status 100), a bad pace ends with its line on the standard error and status 64, and --help and --version
// answer on the standard output.
#include <gtest/gtest.h>

#include <string>

#include "harness/xserver_harness.h"

namespace {

using namespace std::chrono_literals;

constexpr xharness::Milliseconds kEndDeadline = 10s;

TEST(CommandLineWithoutADisplay, BadPaceEndsWithItsLineAndStatus64) {
  xharness::ProgramRun run(DISPATCH_BOARD_BINARY, {"--pace", "0"}, {"DISPLAY", "DISPATCH_PACE"});
  EXPECT_EQ(run.waitExit(kEndDeadline), 64);
  EXPECT_EQ(run.stderrText(), "dispatch-board: --pace must be 1 to 100000 (passes a second) or unlimited, not \"0\"\n");
  EXPECT_EQ(run.stdoutText(), "");
}

TEST(CommandLineWithoutADisplay, HelpAndVersionAnswerOnTheStandardOutputAndEnd) {
  xharness::ProgramRun help(DISPATCH_BOARD_BINARY, {"--help"}, {"DISPLAY"});
  EXPECT_EQ(help.waitExit(kEndDeadline), 0);
  EXPECT_EQ(help.stdoutText().rfind("Usage: dispatch-board [--pace N] [--scale N] [--help] [--version]\n", 0), 0u)
      << help.stdoutText();
  xharness::ProgramRun version(DISPATCH_BOARD_BINARY, {"--version", "--pace", "20"}, {"DISPLAY"});
  EXPECT_EQ(version.waitExit(kEndDeadline), 0);
  EXPECT_TRUE(xharness::matchesWhole(version.stdoutText(), "dispatch-board [0-9]+\\.[0-9]+\\.[0-9]+\nLicence: .*\n"))
      << version.stdoutText();
  EXPECT_EQ(version.stderrText(), "");
}

}  // namespace
