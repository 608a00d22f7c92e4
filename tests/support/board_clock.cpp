// The board's clock from its window's pixels, and its pace timed between changes of its minutes.
#include "support/board_clock.h"

#include <cstdio>
#include <string>

#include "support/window_cells.h"

namespace board_clock {

namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;
using namespace std::chrono_literals;

// The main loop presents the screen every second pass of at least 16 ms.
constexpr double kPresentationSeconds = 0.032;
// Pictures further apart than this may miss half a day of a fast pace, so the minutes between them
// could not be told: at 1,000 passes a second a day lasts 7.2 s.
constexpr auto kLongestGap = 2s;
constexpr auto kFirstChangeDeadline = 30s;
// A reading that goes more than half a day forward is taken as one that went back: a picture that
// caught the field half drawn and still read as digits.
constexpr int kLongestStep = kMinutesPerDay / 2;

// When a change of the minutes happened: between the start of the read before it and the end of the
// read that showed it.
struct Change {
  Clock::time_point earliest;
  Clock::time_point latest;

  Clock::time_point middle() const { return earliest + (latest - earliest) / 2; }
  double halfWidthSeconds() const { return Seconds(latest - earliest).count() / 2; }
};

}  // namespace

std::optional<int> MinutesOf(const xharness::WindowPixels& picture) {
  if (picture.width != window_cells::kWidth || picture.height != window_cells::kHeight) return std::nullopt;
  const std::string text = window_cells::TextOf(picture, kClockRow, kClockColumn, kClockCells);
  int hour = 0, tenMinutes = 0, minutes = 0;
  if (std::sscanf(text.c_str(), "CLOCK - %d : %d %d", &hour, &tenMinutes, &minutes) != 3) return std::nullopt;
  if (hour < 1 || hour > 24 || tenMinutes < 0 || tenMinutes > 5 || minutes < 0 || minutes > 9) return std::nullopt;
  return (hour - 1) * 60 + tenMinutes * 10 + minutes;
}

void ClockRun::add(int reading, Clock::time_point readTime) {
  if (readings++ == 0)
    firstTime = readTime;
  else
    minutes += (reading - lastMinutes + kMinutesPerDay) % kMinutesPerDay;
  lastMinutes = reading;
  lastTime = readTime;
}

bool PaceReading::Allows(double pace, double tolerance) const {
  const double fastest = static_cast<double>(passes) / (seconds - uncertaintySeconds);
  const double slowest = static_cast<double>(passes) / (seconds + uncertaintySeconds);
  return slowest <= pace * (1 + tolerance) && fastest >= pace * (1 - tolerance);
}

std::optional<PaceReading> MeasurePace(const std::function<std::optional<xharness::WindowPixels>()>& read,
                                       std::chrono::milliseconds duration) {
  std::optional<int> lastMinutes;
  Clock::time_point lastReadStart;
  std::optional<Change> first;
  long long minutes = 0;
  const Clock::time_point deadline = Clock::now() + duration + kFirstChangeDeadline;
  while (Clock::now() < deadline) {
    const Clock::time_point readStart = Clock::now();
    const std::optional<xharness::WindowPixels> picture = read();
    const Clock::time_point readEnd = Clock::now();
    const std::optional<int> reading = picture ? MinutesOf(*picture) : std::nullopt;
    if (!reading) continue;
    if (lastMinutes && readStart - lastReadStart > kLongestGap) return std::nullopt;
    const int step = lastMinutes ? (*reading - *lastMinutes + kMinutesPerDay) % kMinutesPerDay : 0;
    if (step > kLongestStep) continue;
    if (step > 0) {
      const Change change{lastReadStart, readEnd};
      if (!first) {
        first = change;
      } else {
        minutes += step;
        if (change.middle() - first->middle() >= duration) {
          return PaceReading{minutes * kPassesPerMinute, Seconds(change.middle() - first->middle()).count(),
                             first->halfWidthSeconds() + change.halfWidthSeconds() + kPresentationSeconds};
        }
      }
    }
    lastMinutes = reading;
    lastReadStart = readStart;
  }
  return std::nullopt;
}

}  // namespace board_clock
