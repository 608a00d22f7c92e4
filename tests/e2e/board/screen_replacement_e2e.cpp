// The board's second statement replaces the start-up screen by its mode 12 screen while the main
// thread is already presenting. A test build of the board makes that new page slowly, so that the
// display comes round several times in the middle of the replacement: it must read nothing of the
// screen then. With DISPATCH_FAULTY_BOARD_UNDER_TEST naming a sanitizer build, the sanitizer sees
// any read of the screen that the replacement races with.
#include "reliability_board.h"

namespace {

class ScreenReplacedAtStartUp : public reliability::RunningBoard {};

// The moment the board reaches its second statement varies from start to start; a few starts
// cover the early ones, which came before the display was told to wait.
TEST_F(ScreenReplacedAtStartUp, HoldsTheDisplayOffUntilTheBoardsScreenIsInPlace) {
  constexpr int kStarts = 3;
  for (int start = 1; start <= kStarts; ++start) {
    SCOPED_TRACE("start " + std::to_string(start));
    ASSERT_NO_FATAL_FAILURE(Start(reliability::FaultyBoardUnderTest(), {"DISPATCH_TEST_FAULT=slow-screen-page"}));
    ASSERT_TRUE(ShowsMarkAt(12, 34)) << "the board's first pass did not show:" << Rows(1, 30) << "\n"
                                     << run->stderrText();
    ASSERT_NO_FATAL_FAILURE(CloseAndExpectStatusZero());
  }
}

}  // namespace
