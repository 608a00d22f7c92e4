// The time of day as the runtime reports it, the seeding of the random generator and the generator.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>

// Tick count (Platform_TicksMs) taken at start-up when the calendar clock turned a whole second.
extern uint32_t timeOriginTicks;
// Local time of day of that second in ms; 0 when the local time could not be had.
extern uint32_t timeOriginMs;
// State of the generator: 24 significant bits. Program thread only.
extern uint32_t randomState;
constexpr uint32_t kRandomStartState = 0x50000;

// The moment the calendar clock last turned a whole second, told from a tick count and the calendar
// clock's milliseconds read at the same moment: the tick count of that moment and the second it turned to.
struct TimeOrigin {
  uint32_t ticks;
  std::time_t second;
};
TimeOrigin Time_OriginAt(uint32_t ticks, int64_t calendarMs);

// Start-up: takes the time origin at the last turn of a second of the calendar clock, without waiting
// for the next one.
void Time_TakeOrigin();

// Milliseconds since local midnight at a tick count, counted from the time origin.
uint32_t Time_MillisecondsOfDay(uint32_t ticks);

// Seconds since local midnight at msOfDay, in steps of 1/18.2 s held to single precision, or
// in steps of accuracy seconds (double precision). An accuracy of 0 or less raises error 5.
double Time_OfDayAt(uint32_t msOfDay, std::optional<double> accuracy = std::nullopt);
// The same at the present tick count.
double Time_OfDay(std::optional<double> accuracy = std::nullopt);

// Replaces the middle 16 bits of randomState from a seed; without one, asks for it at a prompt.
void Random_Seed(std::optional<double> seed = std::nullopt);

// The next number in [0, 1). A missing argument counts as 1; 0 repeats the last number; a
// negative argument first restarts the sequence from its bit pattern.
float Random_Next(std::optional<float> argument = std::nullopt);
