// Floods of keys: thousands typed in fast bursts into the running board, into each prompt of a call and an
// erase, and, where the board's window takes keys while a box is up, while the error dialog holds the
// board. The board takes what its 15-key queue holds, never crashes or hangs, and still ends at once.
#include <string>
#include <thread>

#include "e2e/board/running_board.h"

namespace {

using namespace std::chrono_literals;
using e2e::NamedKey;
using e2e::Platform;

// A key that arrives shows its effect within this, or it was lost to a full queue.
constexpr xharness::Milliseconds kKeyEffectDeadline = 3s;
constexpr int kKeyAttempts = 5;
// The board takes the keys that a flood leaves in its queue within a few hundred milliseconds.
constexpr xharness::Milliseconds kQueueDrain = 500ms;

// Keys that the board's key table ignores: lower-case letters, the digits that move nothing,
// capitals after "L", blanks and punctuation.
constexpr const char* kIgnoredByTheBoard = "abcdefghijklmnopqrstuvwxyz 0157MNOPQRSTUVWXYZ,.;/-";
// Keys that a number prompt refuses from the start of a line.
constexpr const char* kRefusedByANumber = "abcfgijklmnpqrstuvwxyzMNPQRSTUVWXYZ ,;/";
// Keys that a text prompt takes (but the comma) and that the board would ignore, should a prompt end early.
constexpr const char* kTakenByAText = "Main St, Oak Way ";
// The line input's cursor block over a blank cell reads as the full block character.
constexpr const char* kBlockOverABlank = "\xDB";

class KeyFlood : public e2e::BoardScenario {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartBoard()); }

  bool ShowsPrompt(int row, const std::string& prompt, xharness::Milliseconds deadline = e2e::kAppearDeadline) {
    return ShowsText(row, 1, prompt + "? ", deadline);
  }

  // The slot prompt of a call ("K") or of an erase ("L"), flooded; then slot 2 is typed.
  void FloodTheSlotPromptOf(const std::string& command) {
    ASSERT_TRUE(board->type(command));
    ASSERT_TRUE(ShowsPrompt(19, "CALL 1,2,3"));
    ASSERT_TRUE(Flood(kRefusedByANumber));
    ASSERT_TRUE(PressUntil('2', [&] { return ShowsText(19, 13, "2", kKeyEffectDeadline); })) << Rows(19, 19);
    EXPECT_TRUE(ShowsText(19, 13, std::string("2") + kBlockOverABlank + "        "))
        << "a refused key stayed on the line:" << Rows(19, 19);
  }

  // A key typed while the queue is full is lost, as it should be: a key that must arrive waits until the
  // board has taken what the flood left, and is typed again until its effect shows.
  template <class Shown>
  bool PressUntil(e2e::Key key, Shown shown) {
    std::this_thread::sleep_for(kQueueDrain);
    for (int attempt = 0; attempt < kKeyAttempts; ++attempt) {
      if (!board->press(key)) return false;
      if (shown()) return true;
    }
    return false;
  }
};

TEST_P(KeyFlood, IntoTheRunningBoardLeavesItAsItWasAndItEndsAtOnce) {
  ASSERT_TRUE(Flood(kIgnoredByTheBoard));
  EXPECT_TRUE(ShowsTheFirstScreen()) << "the flood changed the board:" << Rows(1, 30);
  // The flood's last keys may still wait in the window system's queue and fill the board's queue once more.
  EXPECT_TRUE(PressUntil('6', [&] { return ShowsMarkAt(12, 35, kKeyEffectDeadline); }))
      << "the board no longer takes keys:" << Rows(1, 30);
  // By the close box where the window has one, else by the break key.
  ASSERT_TRUE(board->close() || board->press(NamedKey::Pause, e2e::kCtrl));
  ExpectEnd(0);
  ExpectNothingWritten();
}

TEST_P(KeyFlood, IntoEveryPromptOfACallAndAnEraseLeavesThemWorking) {
  ASSERT_NO_FATAL_FAILURE(FloodTheSlotPromptOf("K"));
  const struct {
    int row;
    const char* prompt;
  } kTextPrompts[] = {{20, "PLACE-"}, {21, "TYPE-"}, {22, "UNITS-"}};
  ASSERT_TRUE(PressUntil(NamedKey::Enter, [&] { return ShowsPrompt(20, "PLACE-", kKeyEffectDeadline); }))
      << Rows(19, 30);
  for (const auto& textPrompt : kTextPrompts) {
    ASSERT_TRUE(ShowsPrompt(textPrompt.row, textPrompt.prompt)) << Rows(19, 30);
    ASSERT_TRUE(Flood(kTakenByAText));
    const int nextRow = textPrompt.row + 1;
    const bool last = nextRow > 22;
    ASSERT_TRUE(PressUntil(NamedKey::Enter,
                           [&] {
                             return last ? ShowsMarkAt(12, 34, kKeyEffectDeadline)
                                         : ShowsPrompt(nextRow, kTextPrompts[nextRow - 20].prompt, kKeyEffectDeadline);
                           }))
        << "the prompt on row " << textPrompt.row << " did not end:" << Rows(19, 30);
  }

  ASSERT_NO_FATAL_FAILURE(FloodTheSlotPromptOf("L"));
  ASSERT_TRUE(board->press(NamedKey::Enter));
  EXPECT_TRUE(ShowsTheFirstScreen()) << "the erased call left something behind:" << Rows(1, 30);
}

INSTANTIATE_TEST_SUITE_P(, KeyFlood, e2e::OnTargets({Platform::X11, Platform::Web}), e2e::TargetName);

// While the dialog holds the board, the main thread goes on queueing what reaches the board's window: of
// the keys typed then, the board gets the 15 that the queue holds. A "2", which brings the cursor back from
// row 0, and fourteen "9", each of which raises the speed by one, fill it at a typist's pace; the thousands
// of "3" that follow, which would lower the speed, find it full. (A flood of one key cannot fill the queue
// itself: SDL takes a release and a press of the same key that come together for the X server's own key
// repeat, and drops some of them.)
class KeyFloodUnderTheErrorDialog : public KeyFlood {};

TEST_P(KeyFloodUnderTheErrorDialog, TheBoardGetsTheFifteenKeysOfAFullQueueAfterTheAnswer) {
  ASSERT_TRUE(MoveTheCursorOffTheGrid());
  ASSERT_TRUE(board->waitBox(e2e::kAppearDeadline)) << "no error dialog";

  ASSERT_TRUE(board->focus());
  ASSERT_TRUE(board->type("2" + std::string(14, '9')));
  ASSERT_TRUE(Flood("3"));
  EXPECT_FALSE(board->waitEnd(0ms));

  ASSERT_TRUE(board->answerBox(NamedKey::Enter)) << "the report of line 116 could not be answered";
  ASSERT_TRUE(board->waitBox(e2e::kAppearDeadline) && board->answerBox(NamedKey::Enter))
      << "the report of line 64 could not be answered";
  EXPECT_TRUE(ShowsText(2, 28, expected::SpeedField(12 + 14))) << Rows(2, 2);
  EXPECT_TRUE(ShowsMarkAt(12, 34));
  EXPECT_FALSE(board->boxOpen()) << "a dialog is still open";
  CloseAndExpectStatusZero();
}

INSTANTIATE_TEST_SUITE_P(, KeyFloodUnderTheErrorDialog, e2e::OnTargets({Platform::X11}), e2e::TargetName);

}  // namespace
