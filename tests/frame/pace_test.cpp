// Setting the pace, as start-up and the page's control do, and the sleep before a pass, which a stop
// of the program ends.
#include "frame/pace.h"

#include <gtest/gtest.h>

#include <chrono>

#include "core/shared_words.h"
#include "frame/private/frame_words.h"
#include "support/runtime_reset.h"

namespace {

TEST(PaceSet, TakesTheRangeAndUnlimitedAndRefusesTheRest) {
  TestRuntime_Reset();
  const struct {
    uint32_t pace;
    int accepted;
  } cases[] = {{20, 1}, {1, 1}, {100000, 1}, {kPaceUnlimited, 1}, {100001, 0}, {0xFFFFFFFF, 0}};
  for (const auto& paceCase : cases) {
    ASSERT_EQ(Pace_Set(7), 1);
    EXPECT_EQ(Pace_Set(paceCase.pace), paceCase.accepted) << paceCase.pace;
    EXPECT_EQ(passPace.load(), paceCase.accepted != 0 ? paceCase.pace : 7u) << paceCase.pace;
  }
}

// At one pass a second the second pass waits a whole second for its slot, unless the program stops.
TEST(PaceWaitForPass, AStopEndsTheSleep) {
  TestRuntime_Reset();
  Pace_WaitForPass();  // unlimited: whatever run went on before has ended
  ASSERT_EQ(Pace_Set(1), 1);
  Pace_WaitForPass();  // the first pass of a run starts at once
  stopRequested.store(1);
  const auto before = std::chrono::steady_clock::now();
  Pace_WaitForPass();
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(900));
  TestRuntime_Reset();
}

}  // namespace
