// The slots of a pace, on which the board's passes start.
#include "frame/private/pass_slots.h"

namespace {

constexpr uint64_t kMicrosecondsPerSecond = 1000000;

}  // namespace

uint64_t PassSlots::SlotStartUs(uint64_t pass) const { return runStartUs + pass * kMicrosecondsPerSecond / runPace; }

uint64_t PassSlots::StartUs(uint64_t nowUs, uint32_t pace) {
  // Past the start of the slot after its own, the pass has missed a whole slot.
  if (pace != runPace || nowUs > SlotStartUs(nextPass + 1)) {
    runPace = pace;
    runStartUs = nowUs;
    nextPass = 0;
  }
  return SlotStartUs(nextPass++);
}
