// What only the Windows board under Wine has: its screen inside the frame that Wine draws, right Alt as Alt,
// the keypad after the Num Lock state it started with, a folder whose name the code page cannot spell, and
// --version answered in a box.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "e2e/board/running_board.h"
#include "e2e/windows/windows_board.h"

namespace {

using e2e::Picture;
using window_cells::TextOf;

class WindowsBoard : public e2e::TargetTest<e2e::WindowsBoard> {
 protected:
  WindowsBoard() : TargetTest(e2e::Platform::Windows) {}
};

// Call slot 2 on the call board: rows 19 to 21 from column 66.
bool ShowsSlotTwo(const Picture& picture, const std::array<std::string, 3>& lines) {
  for (int line = 0; line < 3; ++line) {
    if (TextOf(picture, 19 + line, 66, 15) != lines[static_cast<size_t>(line)]) return false;
  }
  return true;
}

// Wine draws a frame of its own around the client area, where no window manager runs.
TEST_F(WindowsBoard, ScreenLiesInsideWinesFrame) {
  ASSERT_NO_FATAL_FAILURE(StartBoard());
  EXPECT_EQ(driver().windowArea().x, 3);
  EXPECT_EQ(driver().windowArea().y, 22);
}

// Right Alt alone is Alt on Windows, Shift or not: held, with Shift and a digit it is an Alt key, which the
// prompt does not take, and not the digit's shifted character.
TEST_F(WindowsBoard, ShiftWithRightAltAndADigitTypesNothingAtAPrompt) {
  ASSERT_NO_FATAL_FAILURE(StartBoard());
  xharness::XServer& x = driver().server();
  ASSERT_TRUE(board->type("K2") && board->press(e2e::NamedKey::Enter));
  ASSERT_TRUE(x.keyDown("Alt_R") && x.key("shift+1 shift+4") && x.keyUp("Alt_R"));
  ASSERT_TRUE(board->type("FIRE") && board->press(e2e::NamedKey::Enter));
  ASSERT_TRUE(board->type("HOUSE") && board->press(e2e::NamedKey::Enter) && board->type("222") &&
              board->press(e2e::NamedKey::Enter));
  EXPECT_TRUE(ShootUntil([](const Picture& picture) {
    return ShowsSlotTwo(picture, {"PLACE-FIRE     ", "TYPE -HOUSE    ", "UNITS-222 _ _ _"});
  })) << "the place took more than FIRE:"
      << Rows(18, 22);
}

// The keypad's 6 moves the cursor right when it types "6", that is with Num Lock on; without Num Lock the
// same key is the Right arrow, which the board does not act on. Wine reads the lock from the X server at the
// first key that reaches the window, so that key is the keypad's own.
struct NumLockAtStart {
  const char* name;
  bool numLock;
  const char* keypadSix;  // the key's name in the lock state, so that xdotool leaves the lock alone
  int cursorColumn;
};

class KeypadAfterTheStart : public WindowsBoard, public ::testing::WithParamInterface<NumLockAtStart> {};

TEST_P(KeypadAfterTheStart, FollowsTheNumLockStateTheBoardStartedWith) {
  const NumLockAtStart& start = GetParam();
  xharness::XServer& x = driver().server();
  ASSERT_TRUE(x.setLock(xharness::LockKey::NumLock, start.numLock));
  ASSERT_NO_FATAL_FAILURE(StartBoard());
  ASSERT_TRUE(x.key(start.keypadSix));
  ASSERT_TRUE(board->type("2"));  // a main-row key after it, which moves the cursor down in either state
  EXPECT_TRUE(ShowsMarkAt(13, start.cursorColumn))
      << "the cursor is not at row 13, column " << start.cursorColumn << ":" << Rows(11, 14);
  EXPECT_EQ(x.lockOn(xharness::LockKey::NumLock), start.numLock);
}

INSTANTIATE_TEST_SUITE_P(WindowsBoard, KeypadAfterTheStart,
                         ::testing::Values(NumLockAtStart{"NumLockOn", true, "KP_6", 35},
                                           NumLockAtStart{"NumLockOff", false, "KP_Right", 34}),
                         [](const ::testing::TestParamInfo<NumLockAtStart>& start) {
                           return std::string(start.param.name);
                         });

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

// The program has no console: --version is answered in a box with OK, and the board ends.
TEST_F(WindowsBoard, VersionIsAnsweredInABox) {
  board->start({e2e::Program::Board, {"--version"}, {}});
  ExpectAnswerAndEnd("dispatch-board [0-9]+\\.[0-9]+\\.[0-9]+\nLicence: [^\n]+", AnswerStream::Output, 0);
}

}  // namespace
