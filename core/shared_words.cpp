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
std::atomic<uint32_t> displayLock{0};
std::atomic<uint32_t> screenValid{0};
std::atomic<uint32_t> autoWidthSwitch{0};
std::atomic<int32_t> fullScreenMode{0};
std::atomic<uint32_t> maximiseRequested{0};
std::atomic<uint32_t> messageBoxShown{0};
std::atomic<uint32_t> workerExitRequested{0};
std::atomic<uint32_t> mainThreadQuiet{0};
