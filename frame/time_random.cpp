// The time of day as the runtime reports it, the seeding of the random generator and the generator.
#include "frame/time_random.h"

#include <cmath>
#include <cstring>

#include "core/statement_check.h"
#include "input/seed_prompt.h"
#include "platform/platform.h"

uint32_t timeOriginTicks = 0;
uint32_t timeOriginMs = 0;
uint32_t randomState = kRandomStartState;

namespace {

constexpr uint32_t kMsPerDay = 86'400'000;
constexpr double kClockStepsPerSecond = 18.2;  // the PC timer's tick rate
constexpr uint32_t kGeneratorMultiplier = 0xFD43FD;
constexpr uint32_t kGeneratorIncrement = 0xC39EC3;
constexpr uint32_t kStateMask = 0xFFFFFF;
constexpr float kStateRange = 16'777'216.0f;

uint32_t MillisecondsOfLocalDay(std::time_t seconds) {
  const auto local = Platform_LocalTime(seconds);
  if (!local) return 0;
  return static_cast<uint32_t>((local->hour * 3600 + local->minute * 60 + local->second) * 1000);
}

// The IEEE 754 bit pattern of a number, copied out as std::bit_cast does (which not every C++ library
// of the project's builds has).
template <class Bits, class Number>
Bits BitsOf(Number number) {
  static_assert(sizeof(Bits) == sizeof(Number));
  Bits bits;
  std::memcpy(&bits, &number, sizeof bits);
  return bits;
}

// Keeps the low byte of the state and puts the 16 bits of seedBits above it.
void SetMiddleBits(uint32_t seedBits) { randomState = ((seedBits & 0xFFFF) << 8) | (randomState & 0xFF); }

}  // namespace

TimeOrigin Time_OriginAt(uint32_t ticks, int64_t calendarMs) {
  // Rounded down, so that a reading before 1970 still falls in the second that holds it.
  int64_t second = calendarMs / 1000;
  if (calendarMs % 1000 < 0) --second;
  const auto pastTheTurn = static_cast<uint32_t>(calendarMs - second * 1000);
  return {ticks - pastTheTurn, static_cast<std::time_t>(second)};
}

void Time_TakeOrigin() {
  const uint32_t ticks = Platform_TicksMs();
  const TimeOrigin origin = Time_OriginAt(ticks, Platform_CalendarMs());
  timeOriginTicks = origin.ticks;
  timeOriginMs = MillisecondsOfLocalDay(origin.second);
}

uint32_t Time_MillisecondsOfDay(uint32_t ticks) { return (ticks - timeOriginTicks + timeOriginMs) % kMsPerDay; }

double Time_OfDayAt(uint32_t msOfDay, std::optional<double> accuracy) {
  if (Statement_ErrorPending()) return 0;
  double stepsPerSecond = kClockStepsPerSecond;
  if (accuracy) {
    if (!(*accuracy > 0)) {
      Program_RaiseError(kIllegalFunctionCall);
      return 0;
    }
    stepsPerSecond = 1 / *accuracy;
  }
  const double seconds = msOfDay / 1000.0;
  // nearbyint rounds halves to even in the default rounding mode.
  const double value = std::nearbyint(seconds * stepsPerSecond) / stepsPerSecond;
  return accuracy ? value : static_cast<double>(static_cast<float>(value));
}

double Time_OfDay(std::optional<double> accuracy) {
  return Time_OfDayAt(Time_MillisecondsOfDay(Platform_TicksMs()), accuracy);
}

void Random_Seed(std::optional<double> seed) {
  if (Statement_ErrorPending()) return;
  if (!seed) {
    const int32_t typed = Input_AskForSeed();
    if (!Statement_ErrorPending()) SetMiddleBits(static_cast<uint32_t>(typed));
    return;
  }
  uint32_t high = static_cast<uint32_t>(BitsOf<uint64_t>(*seed) >> 32);
  high ^= high >> 16;
  SetMiddleBits(high);
}

float Random_Next(std::optional<float> argument) {
  if (Statement_ErrorPending()) return 0;
  const float x = argument.value_or(1.0f);
  if (x != 0) {  // a NaN steps the generator too
    if (x < 0) {
      const uint32_t pattern = BitsOf<uint32_t>(x);
      randomState = (pattern & kStateMask) + (pattern >> 24);
    }
    randomState = (randomState * kGeneratorMultiplier + kGeneratorIncrement) & kStateMask;
  }
  return static_cast<float>(randomState) / kStateRange;
}
