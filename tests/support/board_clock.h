// The board's clock read back from pictures of its window: its minutes, and the pace it runs at, timed
// between two changes of its minutes over a measured real interval.
#pragma once

#include <chrono>
#include <functional>
#include <optional>

#include "harness/xserver_harness.h"

namespace board_clock {

constexpr int kMinutesPerDay = 24 * 60;
constexpr int kPassesPerMinute = 5;

// Where the clock's field lies on the board's screen.
constexpr int kClockRow = 1;
constexpr int kClockColumn = 28;
constexpr int kClockCells = 19;  // "CLOCK - 24 : 5  9 " and a cell to spare

// The clock as minutes after 1:00 (0 to 1439), or nullopt when the picture caught the field half drawn.
std::optional<int> MinutesOf(const xharness::WindowPixels& picture);

// The clock's minutes counted over readings taken one after another, each at the time it was taken;
// consecutive readings are far fewer than a day's 7,200 passes apart, so the minutes between them are
// unambiguous.
struct ClockRun {
  int readings = 0;
  long long minutes = 0;
  std::chrono::steady_clock::time_point firstTime, lastTime;
  int lastMinutes = 0;

  void add(int reading, std::chrono::steady_clock::time_point readTime);
  long long passes() const { return minutes * kPassesPerMinute; }
  // From the first reading to the last: 0 before there are two.
  double seconds() const { return std::chrono::duration<double>(lastTime - firstTime).count(); }
};

// Passes counted between two changes of the clock's minutes, and the real time between them.
struct PaceReading {
  long long passes = 0;
  double seconds = 0;
  // How far seconds may be off: each change lies between the two pictures around it, and the window
  // shows the board up to one presentation late.
  double uncertaintySeconds = 0;

  double passesPerSecond() const { return static_cast<double>(passes) / seconds; }
  // Whether the passes a second that the reading allows include some within tolerance (a fraction) of pace.
  bool Allows(double pace, double tolerance) const;
};

// Reads pictures as fast as read gives them until the minutes change, then for at least duration
// until they change again. nullopt when the clock showed no such changes by duration + 30 s, or the
// pictures came too far apart to count the minutes between them.
std::optional<PaceReading> MeasurePace(const std::function<std::optional<xharness::WindowPixels>()>& read,
                                       std::chrono::milliseconds duration);

}  // namespace board_clock
