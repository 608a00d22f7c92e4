// What the X server sees the board's window draw: on the untouched board the clock's row changes on every
// pass and the notices' rows now and then, and each update draws those rows, well under half of the window.
// Only on the SDL 1.2 the board is built with, hence the suite's name: SDL 2, under sdl12-compat, draws its
// whole window whatever it is told changed.
#include "e2e/board/running_board.h"
#include "e2e/x11/x11_board.h"

namespace {

using namespace std::chrono_literals;

class BoardWindowOnClassicSdl : public e2e::TargetTest<e2e::X11Board> {
 protected:
  BoardWindowOnClassicSdl() : TargetTest(e2e::Platform::X11) {}
};

TEST_F(BoardWindowOnClassicSdl, UntouchedBoardUpdatesWellUnderHalfOfItsWindow) {
  ASSERT_NO_FATAL_FAILURE(StartBoard());
  const auto shares = driver().server().windowUpdateShares(driver().boardWindow(), 3s);
  ASSERT_TRUE(shares) << "no damage reports from the X server";
  ASSERT_GE(shares->size(), 10u) << "too few updates in 3 s";
  double sum = 0;
  for (const double share : *shares) sum += share;
  const double mean = sum / static_cast<double>(shares->size());
  EXPECT_LT(mean, 0.25) << "each of " << shares->size() << " updates drew " << mean << " of the window on average";
}

}  // namespace
