// The slots of a pace on a clock of the test's own: passes keep to their slots without drift, a pass
// late by less than a slot is caught up with, and one later than that starts the slots again.
#include "frame/private/pass_slots.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// An arbitrary reading of the monotonic clock, where each case's first pass comes.
constexpr uint64_t kOriginUs = 7'654'321;

TEST(PassSlots, PassesThatTakeNoTimeStartOnTheirSlotsWithoutDrift) {
  PassSlots slots;
  uint64_t nowUs = kOriginUs;
  // At 3 passes a second a slot lasts 333,333 1/3 us: the starts never drift from k / 3 s.
  for (uint64_t pass = 0; pass <= 3000; ++pass) {
    const uint64_t untilUs = slots.StartUs(nowUs, 3);
    ASSERT_EQ(untilUs, kOriginUs + pass * 1'000'000 / 3) << "pass " << pass;
    nowUs = untilUs;
  }
  EXPECT_EQ(nowUs, kOriginUs + 1'000'000'000);
}

struct SlotCase {
  const char* name;
  // Each pass: when it comes and at which pace, and when it may start, all from kOriginUs.
  struct Pass {
    uint64_t atUs;
    uint32_t pace;
    uint64_t startUs;
  };
  std::vector<Pass> passes;
  bool stopAfterFirst = false;  // the passes run unlimited between the first and the second
};

class PassSlotStarts : public ::testing::TestWithParam<SlotCase> {};

TEST_P(PassSlotStarts, AreTheStartsOfTheirSlots) {
  PassSlots slots;
  const SlotCase& slotCase = GetParam();
  for (size_t i = 0; i < slotCase.passes.size(); ++i) {
    const SlotCase::Pass& pass = slotCase.passes[i];
    EXPECT_EQ(slots.StartUs(kOriginUs + pass.atUs, pass.pace), kOriginUs + pass.startUs) << "pass " << i;
    if (i == 0 && slotCase.stopAfterFirst) slots.Stop();
  }
}

// At pace 10 a slot lasts 100 ms.
INSTANTIATE_TEST_SUITE_P(
    PassSlots, PassSlotStarts,
    ::testing::Values(
        // The first pass starts at once, the second a slot after it.
        SlotCase{"FirstPassStartsAtOnce", {{0, 10, 0}, {0, 10, 100'000}}},
        // Each pass takes 30 ms: the next one waits for the rest of the slot.
        SlotCase{"PassesOfSomeLengthKeepToTheSlots",
                 {{0, 10, 0}, {30'000, 10, 100'000}, {130'000, 10, 200'000}, {230'000, 10, 300'000}}},
        // A pass of 150 ms overruns its slot by half a slot: the next starts at once, and the one after
        // it, of 10 ms, waits only for the start of its own slot, which keeps the count of passes.
        SlotCase{"LessThanASlotLateIsCaughtUpWith",
                 {{0, 10, 0}, {100'000, 10, 100'000}, {250'000, 10, 200'000}, {260'000, 10, 300'000}}},
        // Exactly one slot late still counts as in time: the one pass of catching up follows at once.
        SlotCase{"OneSlotLateIsCaughtUpWith",
                 {{0, 10, 0}, {200'000, 10, 100'000}, {200'000, 10, 200'000}, {200'000, 10, 300'000}}},
        // A stall past the next slot's start (a prompt, a pause, a suspended machine) starts the slots
        // again from that pass: no burst of passes catches up, each after it waits a whole slot.
        SlotCase{"MoreThanOneSlotLateStartsTheSlotsAgain",
                 {{0, 10, 0}, {200'001, 10, 200'001}, {200'001, 10, 300'001}, {300'001, 10, 400'001}}},
        SlotCase{"AStallOfManySlotsStartsTheSlotsAgain",
                 {{0, 10, 0}, {100'000, 10, 100'000}, {60'000'000, 10, 60'000'000}, {60'000'010, 10, 60'100'000}}},
        // A new pace applies from the pass that brings it, as the first pass of a new run.
        SlotCase{"AnotherPaceStartsTheSlotsAgain",
                 {{0, 10, 0}, {100'000, 20, 100'000}, {100'000, 20, 150'000}, {150'000, 10, 150'000}}},
        // The slowest and the fastest pace.
        SlotCase{"OneAndAHundredThousandPassesASecond",
                 {{0, 1, 0},
                  {0, 1, 1'000'000},
                  {1'000'000, 1, 2'000'000},
                  {2'000'000, 100'000, 2'000'000},
                  {2'000'000, 100'000, 2'000'010}}},
        // Passes that ran unlimited in between: the next paced pass starts a run of its own, even within
        // what would have been the old run's slot.
        SlotCase{"UnlimitedPassesInBetweenStartTheSlotsAgain", {{0, 10, 0}, {50'000, 10, 50'000}}, true}),
    [](const ::testing::TestParamInfo<SlotCase>& slotCase) { return std::string(slotCase.param.name); });

}  // namespace
