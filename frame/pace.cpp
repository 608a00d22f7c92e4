// The board's pace: setting it, and the sleep before each pass that keeps the passes to it.
#include "frame/pace.h"

#include <algorithm>

#include "core/shared_words.h"
#include "frame/private/frame_words.h"
#include "frame/private/pass_slots.h"
#include "platform/platform.h"

namespace {

// While a slow pace's pass waits, a stop of the program is seen within this: soon enough for a closing
// window, and seldom enough that the waits of a pace of 10 or more take one sleep.
constexpr uint64_t kStopPollUs = 100000;

// Program thread only.
PassSlots passSlots;

}  // namespace

int Pace_Set(uint32_t passesPerSecond) {
  if (passesPerSecond != kPaceUnlimited && (passesPerSecond < kPaceMinimum || passesPerSecond > kPaceMaximum)) {
    return 0;
  }
  passPace.store(passesPerSecond);
  return 1;
}

void Pace_WaitForPass() {
  const uint32_t pace = passPace.load();
  if (pace == kPaceUnlimited) {
    passSlots.Stop();
    return;
  }
  const uint64_t untilUs = passSlots.StartUs(Platform_MonotonicUs(), pace);
  for (uint64_t nowUs = Platform_MonotonicUs(); nowUs < untilUs && stopRequested.load() == 0;
       nowUs = Platform_MonotonicUs()) {
    Platform_SleepUs(static_cast<uint32_t>(std::min(untilUs - nowUs, kStopPollUs)));
  }
}
