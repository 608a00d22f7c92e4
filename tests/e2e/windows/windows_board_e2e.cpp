// The Windows board under Wine: its first screen pixel for pixel inside Wine's frame, keys typed through the
// X server, a call typed and erased, the keypad after the Num Lock state it started with, and the close box.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "windows_board.h"

namespace {

using window_cells::CellOf;
using window_cells::TextOf;
using windows_board::WindowsBoard;

bool IsClockField(int row, int column) { return row == 1 && column >= 28 && column <= 45; }

bool Shows(const xharness::WindowPixels& picture, int row, int column, char character, int color) {
  const window_cells::WindowCell cell = CellOf(picture, row, column);
  return cell.character == character && cell.color == color;
}

TEST_F(WindowsBoard, FirstScreenMatchesTheExpectedBoardInsideWinesFrame) {
  ASSERT_NO_FATAL_FAILURE(StartBoard());
  // Wine draws a frame of its own around the client area.
  EXPECT_EQ(client.x, 3);
  EXPECT_EQ(client.y, 22);
  const std::vector<uint32_t> want = window_cells::Render(expected::FirstPassScreen());
  size_t differences = 0;
  EXPECT_TRUE(ShootUntil([&](const xharness::WindowPixels& shot) {
    differences = window_cells::Differences(shot, want, IsClockField);
    return differences == 0;
  })) << differences
      << " pixels differ from the expected board:" << Rows(1, 30);
  // The clock runs at five passes a minute: read it, don't compare it.
  EXPECT_TRUE(ShootUntil([](const xharness::WindowPixels& shot) {
    return xharness::matchesWhole(ClockOf(shot), R"(CLOCK - ([1-9]|1[0-9]|2[0-4]) : [0-5]  [0-9]  ?)");
  })) << "clock field reads \""
      << (lastPicture ? ClockOf(*lastPicture) : "") << "\"";
}

// "9" changes one cell, the speed's digit: the window then shows the whole image, though only the
// rows that changed were updated.
TEST_F(WindowsBoard, AfterOneChangedCellTheWindowShowsTheWholeImage) {
  ASSERT_NO_FATAL_FAILURE(StartBoard());
  expected::Screen screen = expected::FirstPassScreen();
  screen.put(2, 28, expected::SpeedField(2), expected::kWhite);
  const std::vector<uint32_t> want = window_cells::Render(screen);
  ASSERT_TRUE(x.type("9"));
  size_t differences = 0;
  EXPECT_TRUE(ShootUntil([&](const xharness::WindowPixels& shot) {
    differences = window_cells::Differences(shot, want, IsClockField);
    return differences == 0;
  })) << differences
      << " pixels differ from the board at speed 2:" << Rows(1, 30);
}

TEST_F(WindowsBoard, TypedKeysMoveTheCursorAndParkAUnitWithItsNotice) {
  ASSERT_NO_FATAL_FAILURE(StartBoard());
  ASSERT_TRUE(x.type("6"));
  EXPECT_TRUE(ShootUntil([](const xharness::WindowPixels& picture) {
    return IsMark(picture, 12, 35) && Shows(picture, 12, 34, '+', expected::kGreen);
  })) << "the cursor did not move right:"
      << Rows(11, 13);
  ASSERT_TRUE(x.type("2"));
  ASSERT_TRUE(ShowsMarkAt(13, 35)) << "the cursor did not move down:" << Rows(12, 14);

  ASSERT_TRUE(x.type("A"));
  EXPECT_TRUE(ShootUntil([](const xharness::WindowPixels& picture) {
    return TextOf(picture, 25, 1, 8) == "101 HERE" && CellOf(picture, 25, 1).color == expected::kGreen &&
           IsMark(picture, 13, 35) && Shows(picture, 23, 59, '+', expected::kGreen);
  })) << "unit 101 did not park at the cursor:"
      << Rows(23, 25);
}

// Call slot 2 on the call board: rows 19 to 21 from column 66.
bool ShowsSlotTwo(const xharness::WindowPixels& picture, const std::array<std::string, 3>& lines) {
  for (int line = 0; line < 3; ++line) {
    if (TextOf(picture, 19 + line, 66, 15) != lines[static_cast<size_t>(line)]) return false;
  }
  return true;
}

TEST_F(WindowsBoard, TypedCallShowsOnTheCallBoardAndEraseRemovesIt) {
  ASSERT_NO_FATAL_FAILURE(StartBoard());
  ASSERT_TRUE(TypeCall("2", {"FIRE", "HOUSE", "222"}));
  EXPECT_TRUE(ShootUntil([](const xharness::WindowPixels& picture) {
    return ShowsSlotTwo(picture, {"PLACE-FIRE     ", "TYPE -HOUSE    ", "UNITS-222 _ _ _"}) && IsMark(picture, 12, 34);
  })) << "the call did not reach slot 2:"
      << Rows(18, 22);

  ASSERT_TRUE(TypeErase("2"));
  EXPECT_TRUE(ShootUntil([](const xharness::WindowPixels& picture) {
    return ShowsSlotTwo(picture, {"PLACE-         ", "TYPE -         ", "UNITS-_ _ _ _ _"}) && IsMark(picture, 12, 34);
  })) << "the erase did not empty slot 2:"
      << Rows(18, 22);
}

// Right Alt alone is Alt on Windows, Shift or not: held, with Shift and a digit it is an Alt key, which the
// prompt does not take, and not the digit's shifted character.
TEST_F(WindowsBoard, ShiftWithRightAltAndADigitTypesNothingAtAPrompt) {
  ASSERT_NO_FATAL_FAILURE(StartBoard());
  ASSERT_TRUE(x.type("K2") && x.key("Return"));
  ASSERT_TRUE(x.keyDown("Alt_R") && x.key("shift+1 shift+4") && x.keyUp("Alt_R"));
  ASSERT_TRUE(x.type("FIRE") && x.key("Return"));
  ASSERT_TRUE(x.type("HOUSE") && x.key("Return") && x.type("222") && x.key("Return"));
  EXPECT_TRUE(ShootUntil([](const xharness::WindowPixels& picture) {
    return ShowsSlotTwo(picture, {"PLACE-FIRE     ", "TYPE -HOUSE    ", "UNITS-222 _ _ _"});
  })) << "the place took more than FIRE:"
      << Rows(18, 22);
}

TEST_F(WindowsBoard, CloseBoxDuringAPromptEndsWithCodeZeroAndWritesNothing) {
  ASSERT_NO_FATAL_FAILURE(StartBoard());
  ASSERT_TRUE(x.type("K"));
  ASSERT_TRUE(ShowsText(19, 1, "CALL 1,2,3? ")) << "no prompt on row 19:" << Rows(18, 20);
  ASSERT_TRUE(x.closeWindow(*window));
  ExpectEndsWithCode(0);
  ExpectNothingWritten();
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
  ASSERT_TRUE(x.setLock(xharness::LockKey::NumLock, start.numLock));
  ASSERT_NO_FATAL_FAILURE(StartBoard());
  ASSERT_TRUE(x.key(start.keypadSix));
  ASSERT_TRUE(x.type("2"));  // a main-row key after it, which moves the cursor down in either state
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

}  // namespace
