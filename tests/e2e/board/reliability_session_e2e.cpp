// A scripted session with the board, step by step as an operator works: cursor moves and speed changes,
// a unit parked, a call typed ahead and erased, the error dialog answered Yes and then No. Run against
// the board that DISPATCH_BOARD_UNDER_TEST names, it shows a sanitizer build silent through all of it.
#include <string>

#include "e2e/board/running_board.h"

namespace {

using e2e::NamedKey;
using e2e::Picture;
using window_cells::TextOf;

class OperatorSession : public e2e::BoardScenario {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartBoard()); }

  bool ShowsUnitAt(int row, int column) {
    return ShootUntil([&](const Picture& picture) { return Shows(picture, row, column, '+', expected::kGreen); });
  }

  bool ShowsSlotOne(const std::string& place, const std::string& type, const std::string& units) {
    return ShootUntil([&](const Picture& picture) {
      return TextOf(picture, 14, 66, 15) == "PLACE-" + place && TextOf(picture, 15, 66, 15) == "TYPE -" + type &&
             TextOf(picture, 16, 66, 15) == "UNITS-" + units && IsMark(picture, 12, 34);
    });
  }
};

TEST_P(OperatorSession, MovesParksCallsErasesAndAnswersTheDialog) {
  const struct {
    const char* keys;
    int row;
    int column;
  } kMoves[] = {{"6", 12, 35}, {"2", 13, 35}, {"9", 13, 35}, {"6", 13, 37},
                {"8", 11, 37}, {"3", 11, 37}, {"4", 11, 36}};
  for (const auto& move : kMoves) {
    ASSERT_TRUE(board->type(move.keys));
    ASSERT_TRUE(ShowsMarkAt(move.row, move.column)) << "after \"" << move.keys << "\":" << Rows(10, 14);
  }
  EXPECT_TRUE(ShowsText(2, 28, expected::SpeedField(1)));

  ASSERT_TRUE(board->type("A"));
  ASSERT_TRUE(ShowsText(25, 1, "101 HERE")) << Rows(25, 25);
  ASSERT_TRUE(board->type("2"));
  EXPECT_TRUE(ShowsUnitAt(11, 36)) << "unit 101 was not parked";
  ASSERT_TRUE(board->type("44"));
  ASSERT_TRUE(ShowsMarkAt(12, 34));

  ASSERT_TRUE(TypeCall("1", {"FIRE", "BANK", "222"}));
  EXPECT_TRUE(ShowsSlotOne("FIRE     ", "BANK     ", "222 _ _ _")) << "the call did not reach slot 1:" << Rows(13, 17);

  ASSERT_TRUE(TypeErase("1"));
  EXPECT_TRUE(ShowsSlotOne("         ", "         ", "_ _ _ _ _")) << "the erase left slot 1:" << Rows(13, 17);

  ASSERT_TRUE(MoveTheCursorOffTheGrid());
  ASSERT_TRUE(board->waitBox(e2e::kAppearDeadline) && board->answerBox(NamedKey::Enter))
      << "no report of line 116 to answer Yes";
  ASSERT_TRUE(board->waitBox(e2e::kAppearDeadline) && board->answerBox('n')) << "no report of line 64 to answer No";
  ExpectEnd(0);
  ExpectNothingWritten();
}

// The Linux build's, which scripts/test.sh plays against the boards of the sanitizer builds.
INSTANTIATE_TEST_SUITE_P(, OperatorSession, e2e::OnTargets({e2e::Platform::X11}), e2e::TargetName);

}  // namespace
