// Definitions of the frame's shared words, with their start values.
#include "frame/shared_flags.h"

std::atomic<uint32_t> eventPending{0};
std::atomic<int32_t> pendingError{0};
std::atomic<uint8_t> suspendFlags{0};
std::atomic<uint8_t> stopRequested{0};
std::atomic<uint8_t> endRequested{0};
std::atomic<uint32_t> threadsDone{0};
std::atomic<uint32_t> threadsRunning{0};
std::atomic<int32_t> autoDisplay{1};
std::atomic<uint32_t> keyRepeatOn{0};
