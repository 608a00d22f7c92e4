// The clocks, the same on every system: SDL's tick count, the monotonic clock and the calendar clock.
#include <SDL/SDL.h>

#include <chrono>

#include "platform/platform.h"

uint32_t Platform_TicksMs() { return SDL_GetTicks(); }

uint64_t Platform_MonotonicUs() {
  const auto sinceOrigin = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(sinceOrigin).count());
}

int64_t Platform_CalendarMs() {
  const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count();
}
