// The slots of a pace on a clock of the test's own: passes keep to their slots without drift, a pass
// late by less than a slot is caught up with, and one later than that starts the slots again.
#include "input/private/pass_slots.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// An arbitrary reading of the monotonic clock, where each case's first read comes.
constexpr uint64_t kOriginUs = 7'654'321;

TEST(PassSlots, PassesThatTakeNoTimeStartOnTheirSlotsWithoutDrift) {
  PassSlots slots;
  uint64_t nowUs = kOriginUs;
  // At 3 passes a second a slot lasts 333,333 1/3 us: the ends never drift from k / 3 s.
  for (uint64_t pass = 1; pass <= 3000; ++pass) {
    const uint64_t untilUs = slots.ReadUntilUs(nowUs, 3);
    ASSERT_EQ(untilUs, kOriginUs + pass * 1'000'000 / 3) << "pass " << pass;
    nowUs = untilUs;
  }
  EXPECT_EQ(nowUs, kOriginUs + 1'000'000'000);
}

struct SlotCase {
  const char* name;
  // Each read: its time and pace, and the time it waits until, all from kOriginUs.
  struct Read {
    uint64_t atUs;
    uint32_t pace;
    uint64_t untilUs;
  };
  std::vector<Read> reads;
  bool stopAfterFirst = false;  // the passes run unlimited between the first read and the second
};

class PassSlotReads : public ::testing::TestWithParam<SlotCase> {};

TEST_P(PassSlotReads, WaitUntilTheirSlotsEnd) {
  PassSlots slots;
  const SlotCase& slotCase = GetParam();
  for (size_t i = 0; i < slotCase.reads.size(); ++i) {
    const SlotCase::Read& read = slotCase.reads[i];
    EXPECT_EQ(slots.ReadUntilUs(kOriginUs + read.atUs, read.pace), kOriginUs + read.untilUs) << "read " << i;
    if (i == 0 && slotCase.stopAfterFirst) slots.Stop();
  }
}

// At pace 10 a slot lasts 100 ms.
INSTANTIATE_TEST_SUITE_P(
    PassSlots, PassSlotReads,
    ::testing::Values(
        // The first read of a run waits a whole slot: the next pass starts a slot after the first.
        SlotCase{"FirstReadWaitsAWholeSlot", {{0, 10, 100'000}}},
        // Each pass takes 30 ms: its read waits for the rest of the slot.
        SlotCase{"PassesOfSomeLengthKeepToTheSlots",
                 {{0, 10, 100'000}, {130'000, 10, 200'000}, {230'000, 10, 300'000}, {330'000, 10, 400'000}}},
        // A pass of 150 ms overruns its slot by half a slot: its read does not wait, and the next
        // pass, of 10 ms, waits only for the end of its own slot, which keeps the count of passes.
        SlotCase{"LessThanASlotLateIsCaughtUpWith",
                 {{0, 10, 100'000}, {250'000, 10, 200'000}, {260'000, 10, 300'000}, {310'000, 10, 400'000}}},
        // Exactly one slot late still counts as in time: the one pass of catching up follows at once.
        SlotCase{"OneSlotLateIsCaughtUpWith",
                 {{0, 10, 100'000}, {300'000, 10, 200'000}, {300'000, 10, 300'000}, {300'000, 10, 400'000}}},
        // A stall past the next slot's end (a prompt, a pause, a suspended machine) starts the slots
        // again from that pass: no burst of passes catches up, each after it waits a whole slot.
        SlotCase{"MoreThanOneSlotLateStartsTheSlotsAgain",
                 {{0, 10, 100'000}, {300'001, 10, 400'001}, {400'001, 10, 500'001}, {500'001, 10, 600'001}}},
        SlotCase{
            "AStallOfManySlotsStartsTheSlotsAgain",
            {{0, 10, 100'000}, {100'000, 10, 200'000}, {60'000'000, 10, 60'100'000}, {60'100'000, 10, 60'200'000}}},
        // A new pace applies from the read that brings it, as the first read of a new run.
        SlotCase{"AnotherPaceStartsTheSlotsAgain",
                 {{0, 10, 100'000}, {100'000, 20, 150'000}, {150'000, 20, 200'000}, {200'000, 10, 300'000}}},
        // The slowest and the fastest pace.
        SlotCase{"OneAndAHundredThousandPassesASecond",
                 {{0, 1, 1'000'000},
                  {1'000'000, 1, 2'000'000},
                  {2'000'000, 100'000, 2'000'010},
                  {2'000'010, 100'000, 2'000'020}}},
        // Passes that ran unlimited in between: the next paced read starts a run of its own, even
        // within what would have been the old run's slots.
        SlotCase{"UnlimitedPassesInBetweenStartTheSlotsAgain", {{0, 10, 100'000}, {150'000, 10, 250'000}}, true}),
    [](const ::testing::TestParamInfo<SlotCase>& slotCase) { return std::string(slotCase.param.name); });

}  // namespace
