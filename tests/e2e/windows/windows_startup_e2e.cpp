// The Windows executables' start-up failures under Wine: each ends with its whole exit code, which Wine's own
// status would cut to its low byte, opens no window, and writes only what it must to the files that stand for
// the standard streams.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "windows_board.h"

namespace {

using windows_board::WindowsBoard;

struct StartupFailure {
  const char* name;
  const char* program;
  const char* environment;
  uint32_t exitCode;
  // The whole standard error file, which the runtime library writes with CRLF line ends; nullptr: SDL
  // removes the file, as it does when nothing was written.
  const char* errorPattern;
};

class StartupThatFails : public WindowsBoard, public ::testing::WithParamInterface<StartupFailure> {
 protected:
  std::optional<std::string> FileText(const char* name) const {
    std::ifstream file(prefix.hostPath(windows_board::kProgramFolder, name));
    if (!file) return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
  }
};

TEST_P(StartupThatFails, EndsWithItsWholeCodeAndNoWindow) {
  const StartupFailure& failure = GetParam();
  ASSERT_NO_FATAL_FAILURE(Launch(failure.program, {failure.environment}));
  ExpectEndsWithCode(failure.exitCode);
  EXPECT_TRUE(run->windows().empty()) << run->log();
  EXPECT_EQ(FileText("stdout.txt"), std::nullopt);
  const std::optional<std::string> error = FileText("stderr.txt");
  if (failure.errorPattern == nullptr) {
    EXPECT_EQ(error, std::nullopt);
  } else {
    ASSERT_TRUE(error) << "no stderr.txt";
    EXPECT_TRUE(xharness::matchesWhole(*error, failure.errorPattern)) << *error;
  }
}

INSTANTIATE_TEST_SUITE_P(
    WindowsBoard, StartupThatFails,
    ::testing::Values(StartupFailure{"CompositionStrip", DISPATCH_WINDOWS_FAULTY_BOARD,
                                     "DISPATCH_TEST_FAULT=composition-strip", 601, nullptr},
                      StartupFailure{"InputMethodInit", DISPATCH_WINDOWS_FAULTY_BOARD,
                                     "DISPATCH_TEST_FAULT=input-method", 602, nullptr},
                      StartupFailure{"VideoDriver", DISPATCH_WINDOWS_BOARD, "SDL_VIDEODRIVER=nosuchdriver", 100,
                                     "Unable to init SDL: [^\r\n]+\r\n"}),
    [](const ::testing::TestParamInfo<StartupFailure>& failure) { return std::string(failure.param.name); });

// Installed in a folder that the system's code page cannot spell and started from another folder: the
// program finds its folder by its UTF-16 name, and its start-up message reaches stderr.txt there.
TEST_F(WindowsBoard, StartupFailureIsWrittenBesideAProgramInAFolderOutsideTheCodePage) {
  const std::string folder = "Dispatch/\u03A9mega \u0416";  // "Ωmega Ж"
  prefix.install(DISPATCH_WINDOWS_BOARD, folder);
  const std::string program = "C:\\Dispatch\\\u03A9mega \u0416\\dispatch-board.exe";
  // Wine reads the arguments and the file names in UTF-8; its code page for programs stays Windows-1252.
  run.emplace(WINE_LAUNCHER, prefix, x, program, std::vector<std::string>{},
              std::vector<std::string>{"LC_ALL=C.UTF-8", "SDL_VIDEODRIVER=nosuchdriver"});
  ExpectEndsWithCode(100);
  std::ifstream file(prefix.hostPath(folder, "stderr.txt"));
  ASSERT_TRUE(file) << "no stderr.txt beside the program";
  std::ostringstream text;
  text << file.rdbuf();
  EXPECT_TRUE(xharness::matchesWhole(text.str(), "Unable to init SDL: [^\r\n]+\r\n")) << text.str();
  EXPECT_FALSE(std::filesystem::exists(prefix.hostPath(folder, "stdout.txt")));
}

}  // namespace
