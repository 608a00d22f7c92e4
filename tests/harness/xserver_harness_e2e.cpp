// The harness itself: its Xvfb, a program's window found, typed into, read back and closed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "harness/xserver_harness.h"

using namespace std::chrono_literals;
using xharness::ProgramRun;
using xharness::XServer;

namespace {

struct ProbeWindow : ::testing::Test {
  // Members are built in this order and destroyed in reverse. The probe needs the server's display
  // name to start, and it is killed before its server stops.
  XServer x;
  ProgramRun probe{HARNESS_PROBE, {}, x.environment({"SDL_AUDIODRIVER=dummy"})};
  xharness::WindowId window = 0;

  void SetUp() override {
    std::optional<xharness::WindowId> found = x.findWindow("Harness Probe", 10s);
    ASSERT_TRUE(found) << probe.stderrText();
    window = *found;
  }
};

TEST_F(ProbeWindow, ClosesThroughTheWindowManagerMessage) {
  EXPECT_EQ(x.windowName(window), "Harness Probe");
  ASSERT_TRUE(x.closeWindow(window));
  EXPECT_EQ(probe.waitExit(10s), 0) << probe.stderrText();
  // The window goes separately from the program's exit status, so its removal is polled for and
  // not expected at once.
  EXPECT_TRUE(xharness::waitUntil([&] { return !x.windowExists(window); }, 5s));
}

TEST_F(ProbeWindow, FindsOnlyTheWholeNameWithItsCase) {
  EXPECT_TRUE(x.windowsMatching("Harness").empty());
  EXPECT_TRUE(x.windowsMatching("harness probe").empty());
  EXPECT_EQ(x.windowsMatching("Harness P.*").size(), 1u);
  EXPECT_FALSE(x.findWindow("Nothing Like It", 200ms));
}

TEST_F(ProbeWindow, ReadsTheClientAreaBack) {
  // Declared outside the lambda so that the picture which satisfied the wait is the one checked
  // below.
  std::optional<xharness::WindowPixels> picture;
  ASSERT_TRUE(xharness::waitUntil(
      [&] {
        picture = x.windowPixels(window);
        // The null test must come first because a failed read gives nullopt. Waiting for the
        // colour as well skips pictures taken before the probe has drawn.
        return picture && picture->at(100, 100) == 0x2040C0;
      },
      5s));
  EXPECT_EQ(picture->width, 320);
  EXPECT_EQ(picture->height, 200);
  EXPECT_EQ(picture->at(0, 0), 0xFFFF00u);
  EXPECT_EQ(picture->at(16, 16), 0x2040C0u);
  const std::optional<xharness::WindowGeometry> geometry = x.windowGeometry(window);
  ASSERT_TRUE(geometry);
  EXPECT_EQ(geometry->width, 320);
}

TEST_F(ProbeWindow, TypesIntoTheFocusedWindow) {
  ASSERT_TRUE(x.focus(window));
  EXPECT_EQ(x.focusedWindow(), window);
  ASSERT_TRUE(x.type("aB-1"));
  ASSERT_TRUE(x.key("Return"));
  EXPECT_TRUE(xharness::waitUntil([&] { return probe.stdoutText() == "aB-1\r"; }, 5s)) << probe.stdoutText();
}

// The folder of the SDL 1.2 library mapped into a running process; empty when none is.
std::filesystem::path MappedSdlFolder(int processId) {
  std::ifstream maps("/proc/" + std::to_string(processId) + "/maps");
  for (std::string line; std::getline(maps, line);) {
    // The columns before the path hold no slash, so the first one starts it: "... 08:01 42
    // /usr/lib/libSDL-1.2.so.0" gives the folder /usr/lib.
    const size_t path = line.find('/');
    if (path != std::string::npos && line.find("/libSDL-1.2.so") != std::string::npos) {
      return std::filesystem::path(line.substr(path)).parent_path();
    }
  }
  return {};
}

// Each pass of the tests runs its programs on one SDL 1.2 library: the one in the folder that
// LD_LIBRARY_PATH names first, or else the system's.
TEST_F(ProbeWindow, RunsOnTheSdlLibraryThatTheLoaderIsPointedAt) {
  std::filesystem::path expected;
  if (const char* folders = std::getenv("LD_LIBRARY_PATH")) {
    std::istringstream list(folders);
    // Testing expected before reading on ends the search at the first folder that has the library,
    // which keeps the list's order of precedence.
    for (std::string folder; expected.empty() && std::getline(list, folder, ':');) {
      if (!folder.empty() && std::filesystem::exists(std::filesystem::path(folder) / "libSDL-1.2.so.0")) {
        // The maps file shows paths with symbolic links resolved, so the folder must be resolved
        // too before the two are compared.
        expected = std::filesystem::canonical(folder);
      }
    }
  }
  const std::filesystem::path mapped = MappedSdlFolder(probe.pid());
  ASSERT_FALSE(mapped.empty()) << "no SDL 1.2 library in the probe";
  if (expected.empty()) {
    EXPECT_NE(mapped.filename(), "sdl12-compat") << mapped;
  } else {
    EXPECT_EQ(mapped, expected);
  }
}

TEST_F(ProbeWindow, KillsAProgramThatDoesNotEnd) {
  // This checks that there is no value at all; an exit status of 0 would fail it too.
  EXPECT_FALSE(probe.waitExit(100ms));
  EXPECT_TRUE(probe.isRunning());
  probe.kill();
  EXPECT_FALSE(probe.isRunning());
  EXPECT_TRUE(probe.endedBySignal());
  // No waiting time is needed because kill returns only once the program is gone. SIGKILL is
  // signal 9, so the status is 137.
  EXPECT_EQ(probe.waitExit(0ms), 128 + 9);
}

TEST(XServerHarness, SetsAndReadsLockStates) {
  XServer x;
  // Whatever state the server starts in, the second pass has to switch both locks off again, so a
  // real key press is tested.
  for (bool on : {true, false}) {
    EXPECT_TRUE(x.setLock(xharness::LockKey::CapsLock, on));
    EXPECT_EQ(x.lockOn(xharness::LockKey::CapsLock), on);
    EXPECT_TRUE(x.setLock(xharness::LockKey::NumLock, on));
    EXPECT_EQ(x.lockOn(xharness::LockKey::NumLock), on);
  }
}

TEST(XServerHarness, GivesEachServerItsOwnDisplay) {
  // Both servers run at the same time; one after the other could rightly get the same number.
  XServer first;
  XServer second;
  EXPECT_NE(first.display(), second.display());
  EXPECT_EQ(first.environment({"A=1"}), (std::vector<std::string>{"DISPLAY=" + first.display(), "A=1"}));
}

TEST(ProgramRunHarness, CapturesOutputAndTheExitStatus) {
  ProgramRun shell("sh", {"-c", "echo out; echo err >&2; echo \"$HARNESS_VALUE\"; exit 7"}, {"HARNESS_VALUE=given"});
  EXPECT_EQ(shell.waitExit(10s), 7);
  EXPECT_FALSE(shell.endedBySignal());
  EXPECT_EQ(shell.stdoutText(), "out\ngiven\n");
  EXPECT_EQ(shell.stderrText(), "err\n");
}

TEST(ProgramRunHarness, RemovesAVariableGivenWithoutValue) {
  // Without a colon before the dash, the fallback applies only to a missing name: an empty HOME
  // would print "[]".
  ProgramRun shell("sh", {"-c", "echo \"[${HOME-unset}]\""}, {"HOME"});
  EXPECT_EQ(shell.waitExit(10s), 0);
  EXPECT_EQ(shell.stdoutText(), "[unset]\n");
}

TEST(ProgramRunHarness, KillsTheProgramsChildrenToo) {
  std::string grandchild;
  {
    // The shell prints the process id of its background sleep, then waits, so it is still running
    // when the end of this block destroys it.
    ProgramRun shell("sh", {"-c", "sleep 60 & echo $!; wait"});
    ASSERT_TRUE(xharness::waitUntil([&] { return !shell.stdoutText().empty(); }, 5s));
    grandchild = shell.stdoutText();
    // Drops the newline that echo added, since the number becomes part of a /proc path.
    grandchild.pop_back();
  }
  // A killed process may linger as a zombie until its new parent reaps it: that counts as gone.
  const auto gone = [&] {
    // The third field of stat is the process state. An empty result means the process no longer
    // exists, and either that or Z makes the shell end with 0.
    ProgramRun state(
        "sh", {"-c", "s=$(cut -d' ' -f3 /proc/" + grandchild + "/stat 2>/dev/null); [ -z \"$s\" ] || [ \"$s\" = Z ]"});
    return state.waitExit(10s) == 0;
  };
  // The sleep lasts far longer than this wait, so it cannot pass by ending on its own.
  EXPECT_TRUE(xharness::waitUntil(gone, 5s));
}

}  // namespace
