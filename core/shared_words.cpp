// Definitions of the shared words, with their start values.
#include "core/shared_words.h"

std::atomic<uint32_t> eventPending{0};
std::atomic<int32_t> pendingError{0};
std::atomic<uint8_t> suspendFlags{0};
std::atomic<uint8_t> stopRequested{0};
std::atomic<uint8_t> endRequested{0};
std::atomic<uint32_t> threadsDone{0};
std::atomic<uint32_t> threadsRunning{0};
std::atomic<int32_t> autoDisplay{1};
std::atomic<uint32_t> keyRepeatOn{0};
std::atomic<uint32_t> passPace{0};
std::atomic<uint32_t> displayLock{0};
std::atomic<uint32_t> screenValid{0};
std::atomic<uint32_t> autoWidthSwitch{0};
std::atomic<int32_t> fullScreenMode{0};
std::atomic<uint32_t> maximiseRequested{0};
std::atomic<uint32_t> messageBoxShown{0};
std::atomic<uint32_t> workerExitRequested{0};
std::atomic<uint32_t> mainThreadQuiet{0};

// The start values of the definitions above: a new word goes into both lists.
void SharedWords_Reset() {
  eventPending.store(0);
  pendingError.store(0);
  suspendFlags.store(0);
  stopRequested.store(0);
  endRequested.store(0);
  threadsDone.store(0);
  threadsRunning.store(0);
  autoDisplay.store(1);
  keyRepeatOn.store(0);
  passPace.store(0);
  displayLock.store(0);
  screenValid.store(0);
  autoWidthSwitch.store(0);
  fullScreenMode.store(0);
  maximiseRequested.store(0);
  messageBoxShown.store(0);
  workerExitRequested.store(0);
  mainThreadQuiet.store(0);
}
