// Setting the board's pace, which the key read of every pass follows.
#include "frame/pace.h"

#include "core/shared_words.h"

int Pace_Set(uint32_t passesPerSecond) {
  if (passesPerSecond != kPaceUnlimited && (passesPerSecond < kPaceMinimum || passesPerSecond > kPaceMaximum)) {
    return 0;
  }
  passPace.store(passesPerSecond);
  return 1;
}
