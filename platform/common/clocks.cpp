// The clocks, the same on every system: SDL's tick count and the calendar clock.
#include <SDL/SDL.h>

#include <ctime>

#include "platform/platform.h"

uint32_t Platform_TicksMs() { return SDL_GetTicks(); }

std::optional<std::time_t> Platform_CalendarSeconds() {
  const std::time_t now = std::time(nullptr);
  if (now == static_cast<std::time_t>(-1)) return std::nullopt;
  return now;
}
