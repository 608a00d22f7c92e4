// The reset of the shared words to their start values.
#include "core/shared_words.h"

void SharedWords_Reset() {
  eventPending.Reset();
  pendingError.Reset();
  suspendFlags.Reset();
  stopRequested.Reset();
  endRequested.Reset();
  threadsDone.Reset();
  threadsRunning.Reset();
  autoDisplay.Reset();
  fullScreenMode.Reset();
  maximiseRequested.Reset();
  messageBoxShown.Reset();
  workerExitRequested.Reset();
  mainThreadQuiet.Reset();
}
