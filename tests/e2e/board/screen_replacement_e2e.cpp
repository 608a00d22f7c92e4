// The board's second statement replaces the start-up screen by its mode 12 screen while the main
// thread is already presenting. A test build of the board makes that new page slowly, so that the
// display comes round several times in the middle of the replacement: it must read nothing of the
// screen then. With DISPATCH_FAULTY_BOARD_UNDER_TEST naming a sanitizer build, the sanitizer sees
// any read of the screen that the replacement races with.
#include <string>

#include "e2e/board/running_board.h"

namespace {

class ScreenReplacedAtStartUp : public e2e::BoardScenario {};

// The moment the board reaches its second statement varies from start to start; a few starts
// cover the early ones, which came before the display was told to wait.
TEST_P(ScreenReplacedAtStartUp, HoldsTheDisplayOffUntilTheBoardsScreenIsInPlace) {
  constexpr int kStarts = 3;
  for (int start = 1; start <= kStarts; ++start) {
    SCOPED_TRACE("start " + std::to_string(start));
    ASSERT_NO_FATAL_FAILURE(StartBoard({e2e::Program::BoardWithFaults, {}, {"DISPATCH_TEST_FAULT=slow-screen-page"}}));
    ASSERT_NO_FATAL_FAILURE(CloseAndExpectStatusZero());
  }
}

// The Linux build's, which scripts/test.sh plays against the boards of the sanitizer builds.
INSTANTIATE_TEST_SUITE_P(, ScreenReplacedAtStartUp, e2e::OnTargets({e2e::Platform::X11}), e2e::TargetName);

}  // namespace
