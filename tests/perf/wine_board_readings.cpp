// The Windows board under Wine at a pace, its clock read inside the frame that Wine draws.
#include "wine_board_readings.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <thread>

#include "harness/wine_harness.h"
#include "pace_figures.h"
#include "support/board_clock.h"
#include "support/window_cells.h"

namespace wine {

namespace {

using namespace std::chrono_literals;

// Runs the board's Windows executable under Wine at two paces at the same time and prints how
// accurate each clock was. The fast pace is measured on a second thread and the slow one on the
// caller's, each with its own X server, prefix and program. Each measurement leaves either a
// reading or a failure text in variables of the caller, which are read only after the join.
constexpr auto kFirstWindowDeadline = 60s;  // a fresh prefix starts Wine's services first
constexpr auto kSettle = 3s;
constexpr auto kPaceReading = 60s;

void MeasurePace(const std::string& executable, unsigned pace, std::optional<board_clock::PaceReading>& reading,
                 std::string& failure) {
  // Exceptions end here as text, since one that escaped the second thread's function would
  // terminate the whole program; a failure at one pace also leaves the other's figures to be
  // printed.
  try {
    // Destruction runs in reverse, so the program's run goes before the prefix and the X server it
    // was given.
    xharness::XServer x;
    xharness::WinePrefix prefix(WINE_WORK_FOLDER);
    xharness::WindowsProgramRun run(WINE_LAUNCHER, prefix, x, prefix.install(executable, "board"),
                                    {"--pace", std::to_string(pace)});
    const std::optional<xharness::WindowsWindow> shown = run.waitWindow(
        [](const xharness::WindowsWindow& window) {
          return window.caption == "Untitled" && window.client.width == window_cells::kWidth;
        },
        kFirstWindowDeadline);
    const std::optional<xharness::WindowId> frame = x.findWindow("Untitled", 10s);
    // Both are needed for the reading: the X window to take pixels from, and Wine's client
    // rectangle to find the board inside it.
    if (!shown || !frame) throw std::runtime_error("no board window under Wine:\n" + run.log());
    std::this_thread::sleep_for(kSettle);
    reading = board_clock::MeasurePace([&] { return x.windowPixels(*frame, shown->client); }, kPaceReading);
    if (!reading) failure = "its clock could not be read";
    x.closeWindow(*frame);
    run.waitEnd(20s);
  } catch (const std::exception& error) {
    failure = error.what();
  }
}

}  // namespace

void ReportPacedBoard(const std::string& executable) {
  std::printf("%s under Wine, each pace in a prefix and an Xvfb of its own, at once:\n", executable.c_str());
  std::fflush(stdout);
  std::optional<board_clock::PaceReading> slowReading, fastReading;
  std::string slowFailure, fastFailure;
  std::jthread fast(MeasurePace, std::cref(executable), perf::kFastPace, std::ref(fastReading), std::ref(fastFailure));
  MeasurePace(executable, perf::kSlowPace, slowReading, slowFailure);
  // The join must come before the folder is removed, as the other thread's prefix works from it,
  // and before fastReading and fastFailure are read.
  fast.join();
  std::filesystem::remove_all(WINE_WORK_FOLDER);  // the prefixes' template, some 700 MB
  perf::ReportPaceAccuracy(perf::kSlowPace, perf::kSlowPaceTolerance, slowReading, slowFailure);
  perf::ReportPaceAccuracy(perf::kFastPace, perf::kFastPaceTolerance, fastReading, fastFailure);
}

}  // namespace wine
