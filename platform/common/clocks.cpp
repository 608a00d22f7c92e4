// The clocks, the same on every system: SDL's tick count and the calendar clock.
#include <SDL/SDL.h>

#include <chrono>

#include "platform/platform.h"

uint32_t Platform_TicksMs() { return SDL_GetTicks(); }

int64_t Platform_CalendarMs() {
  const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count();
}
