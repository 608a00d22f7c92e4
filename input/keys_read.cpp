// Keys_ReadKey: the program thread's non-blocking key read, which a pace makes wait for its pass's slot.
#include <algorithm>

#include "core/shared_words.h"
#include "core/statement_check.h"
#include "input/keys.h"
#include "input/private/key_queue.h"
#include "input/private/pass_slots.h"
#include "platform/platform.h"

namespace {

// While a slow pace's read waits, a stop of the program is seen within this: soon enough for a
// closing window, and seldom enough that the waits of a pace of 10 or more take one sleep.
constexpr uint64_t kStopPollUs = 100000;

// Program thread only.
PassSlots passSlots;

// The read's only wait. Unlimited, it offers the processor to the other threads once per call; with a
// pace, the thread sleeps until the pass's slot has ended.
void WaitForTheSlot() {
  const uint32_t pace = passPace.load();
  if (pace == 0) {
    passSlots.Stop();
    Platform_Yield();
    return;
  }
  const uint64_t untilUs = passSlots.ReadUntilUs(Platform_MonotonicUs(), pace);
  for (uint64_t nowUs = Platform_MonotonicUs(); nowUs < untilUs && stopRequested.load() == 0;
       nowUs = Platform_MonotonicUs()) {
    Platform_SleepUs(static_cast<uint32_t>(std::min(untilUs - nowUs, kStopPollUs)));
  }
}

std::string TakeKey() {
  uint8_t character = 0;
  uint8_t scan = 0;
  if (!keyQueue.Pop(character, scan)) return {};
  if (character != 0 || scan == 0) return std::string(1, static_cast<char>(character));
  return std::string{'\0', static_cast<char>(scan)};
}

}  // namespace

std::string Keys_ReadKey() {
  if (Program_ErrorPending()) return {};
  WaitForTheSlot();
  return TakeKey();
}

std::string Keys_ReadKeyUnpaced() {
  if (Program_ErrorPending()) return {};
  Platform_Yield();
  return TakeKey();
}
