// The board in its own Xvfb for the reliability tests: which binary runs, the error dialogs answered in turn,
// and the end of the process.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "harness/xserver_harness.h"
#include "support/board_window_fixture.h"

namespace reliability {

using namespace std::chrono_literals;

using board_window::kAppearDeadline;
using board_window::kErrorCaption;
// A board that is told to end is gone within this.
constexpr xharness::Milliseconds kCloseDeadline = 1s;

// The program under test: the one DISPATCH_BOARD_UNDER_TEST names (a sanitizer build, say), or the
// board of this build.
inline std::string BoardUnderTest() {
  const char* named = std::getenv("DISPATCH_BOARD_UNDER_TEST");
  return named != nullptr && *named != '\0' ? named : DISPATCH_BOARD_BINARY;
}

// The test build of the board whose steps fail on demand: the one DISPATCH_FAULTY_BOARD_UNDER_TEST
// names, or the one of this build.
inline std::string FaultyBoardUnderTest() {
  const char* named = std::getenv("DISPATCH_FAULTY_BOARD_UNDER_TEST");
  return named != nullptr && *named != '\0' ? named : FAULTY_BOARD_BINARY;
}

class RunningBoard : public board_window::WindowFixture {
 protected:
  // Starts the program (the board under test unless another is named) and waits for its window.
  void Start(const std::string& binary = BoardUnderTest(), const std::vector<std::string>& environment = {}) {
    Screen_InitTables();
    std::vector<std::string> entries{"SDL_AUDIODRIVER=dummy"};
    entries.insert(entries.end(), environment.begin(), environment.end());
    run.emplace(binary, std::vector<std::string>{}, x.environment(entries));
    window = x.findWindow("Untitled", kAppearDeadline);
    ASSERT_TRUE(window) << run->stderrText();
    ASSERT_TRUE(x.focus(*window));
  }

  // Starts the board and waits for its first pass: the red cursor mark at row 12, column 34.
  void StartBoard() {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(ShowsMarkAt(12, 34)) << "the board's first pass did not show:" << Rows(1, 30);
  }

  void TearDown() override {
    if (run && run->isRunning()) run->kill();
  }

  // Answers the next error dialog with key ("Return" for Yes, "n" for No). Each report is a
  // dialog of its own, but the X server may give it the window id of the one before: a dialog
  // counts as the next one when its picture differs from the one answered before (another line
  // number), or when it is the first.
  bool AnswerNextDialog(const std::string& key) {
    std::optional<xharness::WindowId> next;
    std::optional<xharness::WindowPixels> nextPicture;
    const bool found = xharness::waitUntil(
        [&] {
          for (const xharness::WindowId dialog : x.windowsMatching(kErrorCaption)) {
            const std::optional<xharness::WindowPixels> picture = SettledDialog(dialog);
            if (picture && (!answeredDialog || picture->pixels != answeredDialog->pixels)) {
              next = dialog;
              nextPicture = picture;
            }
          }
          return next.has_value();
        },
        kAppearDeadline);
    if (!found || !x.focus(*next) || !x.key(key)) return false;
    answeredDialog = nextPicture;
    return true;
  }

  // Closes the window as a window manager's close box does; the process must then end in time with
  // status 0, having written nothing.
  void CloseAndExpectStatusZero() {
    ASSERT_TRUE(x.closeWindow(*window));
    ExpectEndsWithStatusZero();
  }

  void ExpectEndsWithStatusZero() {
    const auto asked = std::chrono::steady_clock::now();
    const std::optional<int> status = run->waitExit(kCloseDeadline);
    if (!status) {
      const std::optional<int> late = run->waitExit(kAppearDeadline);
      const auto took = std::chrono::duration_cast<xharness::Milliseconds>(std::chrono::steady_clock::now() - asked);
      ADD_FAILURE() << "the process did not end within " << kCloseDeadline.count() << " ms; "
                    << (late ? "it ended with status " + std::to_string(*late) : std::string("it still runs"))
                    << " after " << took.count() << " ms";
    } else {
      EXPECT_EQ(*status, 0) << run->stderrText();
    }
    EXPECT_EQ(run->stdoutText(), "");
    EXPECT_EQ(run->stderrText(), "");
  }

  std::optional<xharness::ProgramRun> run;

 private:
  // A dialog's picture once two shots 100 ms apart agree and it has been drawn (more than one colour).
  std::optional<xharness::WindowPixels> SettledDialog(xharness::WindowId dialog) const {
    const std::optional<xharness::WindowPixels> before = x.windowPixels(dialog);
    std::this_thread::sleep_for(100ms);
    const std::optional<xharness::WindowPixels> after = x.windowPixels(dialog);
    if (!before || !after || before->pixels != after->pixels || after->pixels.empty()) return std::nullopt;
    for (const uint32_t pixel : after->pixels)
      if (pixel != after->pixels.front()) return after;
    return std::nullopt;
  }

  std::optional<xharness::WindowPixels> answeredDialog;
};

}  // namespace reliability
