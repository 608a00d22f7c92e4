// The slots of a pace, on which the board's passes start.
#include "input/private/pass_slots.h"

namespace {

constexpr uint64_t kMicrosecondsPerSecond = 1000000;

}  // namespace

uint64_t PassSlots::SlotEndUs(uint64_t slot) const {
  return runStartUs + (slot + 1) * kMicrosecondsPerSecond / runPace;
}

uint64_t PassSlots::ReadUntilUs(uint64_t nowUs, uint32_t pace) {
  // Past the end of the slot after its own, the read has missed a whole slot.
  if (pace != runPace || nowUs > SlotEndUs(nextSlot + 1)) {
    runPace = pace;
    runStartUs = nowUs;
    nextSlot = 0;
  }
  return SlotEndUs(nextSlot++);
}
