// Floods of keys in the real window: thousands typed in fast bursts into the running board, into each
// prompt of a call and an erase, and while the error dialog holds the board. The board takes what its
// 15-key queue holds, never crashes or hangs, and its close box still ends it at once with status 0.
#include <string>

#include "reliability_board.h"

namespace {

using namespace std::chrono_literals;
using reliability::RunningBoard;

constexpr int kBursts = 6;
constexpr size_t kKeysPerBurst = 500;
// A key that arrives shows its effect within this, or it was lost to a full queue.
constexpr xharness::Milliseconds kKeyEffectDeadline = 3s;
constexpr int kKeyAttempts = 5;

// Keys that the board's key table ignores: lower-case letters, the digits that move nothing,
// capitals after "L", blanks and punctuation.
constexpr const char* kIgnoredByTheBoard = "abcdefghijklmnopqrstuvwxyz 0157MNOPQRSTUVWXYZ,.;/-";
// Keys that a number prompt refuses from the start of a line.
constexpr const char* kRefusedByANumber = "abcfgijklmnpqrstuvwxyzMNPQRSTUVWXYZ ,;/";
// Keys that a text prompt takes (but the comma) and that the board would ignore, should a prompt end early.
constexpr const char* kTakenByAText = "Main St, Oak Way ";
// The line input's cursor block over a blank cell reads as the full block character.
constexpr const char* kBlockOverABlank = "\xDB";

std::string Repeated(const std::string& keys, size_t count) {
  std::string text;
  while (text.size() < count) text += keys;
  text.resize(count);
  return text;
}

class KeyFlood : public RunningBoard {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartBoard()); }

  // A few thousand keys in bursts; between bursts the board (or the prompt) goes on taking them.
  void Flood(const std::string& keys) {
    for (int burst = 0; burst < kBursts; ++burst) ASSERT_TRUE(TypeBurst(Repeated(keys, kKeysPerBurst)));
  }

  // The board as it was at start, but for the clock: nothing of the flood is left on it.
  bool ShowsTheFirstScreen() {
    const std::vector<uint32_t> want = window_cells::Render(expected::FirstPassScreen());
    return ShootUntil([&](const xharness::WindowPixels& picture) {
      return window_cells::Differences(
                 picture, want, [](int row, int column) { return row == 1 && column >= 28 && column <= 45; }) == 0;
    });
  }

  bool ShowsPrompt(int row, const std::string& prompt, xharness::Milliseconds deadline = reliability::kAppearDeadline) {
    return ShowsText(row, 1, prompt + "? ", deadline);
  }

  // A key typed while the queue is full is lost, as it should be: a key that must arrive is typed
  // again until its effect shows.
  template <class Shown>
  bool PressUntil(const std::string& key, Shown shown) {
    for (int attempt = 0; attempt < kKeyAttempts; ++attempt) {
      if (!x.key(key)) return false;
      if (shown()) return true;
    }
    return false;
  }
};

TEST_F(KeyFlood, IntoTheRunningBoardLeavesItAsItWasAndItClosesAtOnce) {
  ASSERT_NO_FATAL_FAILURE(Flood(kIgnoredByTheBoard));
  EXPECT_TRUE(ShowsTheFirstScreen()) << "the flood changed the board:" << Rows(1, 30);
  // The flood's last keys may still wait in SDL's queue and fill the board's queue once more.
  EXPECT_TRUE(PressUntil("6", [&] { return ShowsMarkAt(12, 35, kKeyEffectDeadline); }))
      << "the board no longer takes keys:" << Rows(1, 30);
  CloseAndExpectStatusZero();
}

TEST_F(KeyFlood, IntoEveryPromptOfACallAndAnEraseLeavesThemWorking) {
  ASSERT_TRUE(x.type("K"));
  ASSERT_TRUE(ShowsPrompt(19, "CALL 1,2,3"));
  ASSERT_NO_FATAL_FAILURE(Flood(kRefusedByANumber));
  ASSERT_TRUE(PressUntil("2", [&] { return ShowsText(19, 13, "2", kKeyEffectDeadline); })) << Rows(19, 19);
  EXPECT_TRUE(ShowsText(19, 13, std::string("2") + kBlockOverABlank + "        "))
      << "a refused key stayed on the line:" << Rows(19, 19);

  const struct {
    int row;
    const char* prompt;
  } kTextPrompts[] = {{20, "PLACE-"}, {21, "TYPE-"}, {22, "UNITS-"}};
  ASSERT_TRUE(PressUntil("Return", [&] { return ShowsPrompt(20, "PLACE-", kKeyEffectDeadline); })) << Rows(19, 30);
  for (const auto& textPrompt : kTextPrompts) {
    ASSERT_TRUE(ShowsPrompt(textPrompt.row, textPrompt.prompt)) << Rows(19, 30);
    ASSERT_NO_FATAL_FAILURE(Flood(kTakenByAText));
    const int nextRow = textPrompt.row + 1;
    const bool last = nextRow > 22;
    ASSERT_TRUE(PressUntil("Return",
                           [&] {
                             return last ? ShowsMarkAt(12, 34, kKeyEffectDeadline)
                                         : ShowsPrompt(nextRow, kTextPrompts[nextRow - 20].prompt, kKeyEffectDeadline);
                           }))
        << "the prompt on row " << textPrompt.row << " did not end:" << Rows(19, 30);
  }

  ASSERT_TRUE(x.type("L"));
  ASSERT_TRUE(ShowsPrompt(19, "CALL 1,2,3"));
  ASSERT_NO_FATAL_FAILURE(Flood(kRefusedByANumber));
  ASSERT_TRUE(PressUntil("2", [&] { return ShowsText(19, 13, "2", kKeyEffectDeadline); })) << Rows(19, 19);
  ASSERT_TRUE(x.key("Return"));
  EXPECT_TRUE(ShowsTheFirstScreen()) << "the erased call left something behind:" << Rows(1, 30);
  CloseAndExpectStatusZero();
}

// While the dialog holds the board, the main thread goes on queueing: of the "2" and the thousands of
// "9" typed then, the board gets the 15 keys the queue holds. The "2" brings the cursor back from
// row 0 and each of the fourteen "9" that follow raises the speed by one.
TEST_F(KeyFlood, WhileTheErrorDialogIsOpenTheBoardGetsFifteenKeysAfterTheAnswer) {
  ASSERT_TRUE(MoveTheCursorOffTheGrid());
  ASSERT_TRUE(x.findWindow(reliability::kErrorCaption, reliability::kAppearDeadline)) << "no error dialog";

  ASSERT_TRUE(x.focus(*window));
  ASSERT_TRUE(x.type("2"));
  ASSERT_NO_FATAL_FAILURE(Flood("9"));
  EXPECT_TRUE(run->isRunning());

  ASSERT_TRUE(AnswerNextDialog("Return")) << "the report of line 116 could not be answered";
  ASSERT_TRUE(AnswerNextDialog("Return")) << "the report of line 64 could not be answered";
  EXPECT_TRUE(ShowsText(2, 28, expected::SpeedField(12 + 14))) << Rows(2, 2);
  EXPECT_TRUE(ShowsMarkAt(12, 34));
  EXPECT_TRUE(x.windowsMatching(reliability::kErrorCaption).empty());
  CloseAndExpectStatusZero();
}

}  // namespace
