// The Windows executables' start-up failures under Wine: each ends with its whole exit code, which Wine's own
// status would cut to its low byte, opens no window, and writes only what it must to the files that stand for
// the standard streams.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "e2e/board/running_board.h"
#include "e2e/windows/windows_board.h"

namespace {

class WindowsBoard : public e2e::TargetTest<e2e::WindowsBoard> {
 protected:
  WindowsBoard() : TargetTest(e2e::Platform::Windows) {}
};

struct StartupFailure {
  const char* name;
  e2e::Program program;
  const char* environment;
  uint32_t exitCode;
  // The whole standard error file, which the runtime library writes with CRLF line ends; nullptr: SDL
  // removes the file, as it does when nothing was written.
  const char* errorPattern;
};

class StartupThatFails : public WindowsBoard, public ::testing::WithParamInterface<StartupFailure> {};

TEST_P(StartupThatFails, EndsWithItsWholeCodeAndNoWindow) {
  const StartupFailure& failure = GetParam();
  board->start({failure.program, {}, {failure.environment}});
  ExpectEnd(failure.exitCode);
  EXPECT_TRUE(driver().program().windows().empty()) << board->log();
  const std::optional<e2e::Streams> streams = board->streams();
  ASSERT_TRUE(streams);
  EXPECT_EQ(streams->output, "");
  if (failure.errorPattern == nullptr) {
    EXPECT_EQ(streams->errors, "");
  } else {
    EXPECT_TRUE(xharness::matchesWhole(streams->errors, failure.errorPattern)) << streams->errors;
  }
}

INSTANTIATE_TEST_SUITE_P(
    WindowsBoard, StartupThatFails,
    ::testing::Values(StartupFailure{"CompositionStrip", e2e::Program::BoardWithFaults,
                                     "DISPATCH_TEST_FAULT=composition-strip", 601, nullptr},
                      StartupFailure{"InputMethodInit", e2e::Program::BoardWithFaults,
                                     "DISPATCH_TEST_FAULT=input-method", 602, nullptr},
                      StartupFailure{"VideoDriver", e2e::Program::Board, "SDL_VIDEODRIVER=nosuchdriver", 100,
                                     "Unable to init SDL: [^\r\n]+\r\n"}),
    [](const ::testing::TestParamInfo<StartupFailure>& failure) { return std::string(failure.param.name); });

// Installed in a folder that the system's code page cannot spell and started from another folder: the
// program finds its folder by its UTF-16 name, and its start-up message reaches stderr.txt there.
TEST_F(WindowsBoard, StartupFailureIsWrittenBesideAProgramInAFolderOutsideTheCodePage) {
  const std::string folder = "Dispatch/\u03A9mega \u0416";  // "Ωmega Ж"
  driver().prefix().install(DISPATCH_WINDOWS_BOARD, folder);
  // Wine reads the arguments and the file names in UTF-8; its code page for programs stays Windows-1252.
  driver().run("C:\\Dispatch\\\u03A9mega \u0416\\dispatch-board.exe", folder, {},
               {"LC_ALL=C.UTF-8", "SDL_VIDEODRIVER=nosuchdriver"});
  ExpectEnd(100);
  const std::optional<e2e::Streams> streams = board->streams();
  ASSERT_TRUE(streams);
  EXPECT_TRUE(xharness::matchesWhole(streams->errors, "Unable to init SDL: [^\r\n]+\r\n")) << streams->errors;
  EXPECT_EQ(streams->output, "");
}

}  // namespace
