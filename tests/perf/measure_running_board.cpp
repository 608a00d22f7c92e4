// dispatch-measure: the real board in its own Xvfb, measured from outside: the main thread's share of a
// core, passes a second, the share of the window each update draws, the time from a key to the
// window's pixels, and resident memory beside a bare SDL window's, the main thread again at scale 2,
// then the board at a pace: how near its clock keeps to it, what processor time it takes and how soon a
// key shows, on each SDL 1.2 library; then, when the web build's page and the Windows executable are
// named, the same board in headless Chromium beside the native one and under Wine.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "board_window_readings.h"
#include "harness/xserver_harness.h"
#include "pace_figures.h"
#include "process_figures.h"
#include "screen/screen_image.h"
#include "support/board_clock.h"
#include "web_page_readings.h"
#include "wine_board_readings.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;
using Seconds = std::chrono::duration<double>;

constexpr auto kDamageReading = 5s;  // the window's updates
constexpr double kResidentBudget = 1.5;
constexpr auto kSettle = 3s;         // after the window appears, before anything is measured
constexpr auto kUntouched = 10s;     // processor shares
constexpr auto kClockReading = 10s;  // passes a second
constexpr auto kPaceReading = 60s;   // a paced clock's accuracy
constexpr int kKeyCount = 50;
constexpr auto kEffectDeadline = 2s;  // a key whose effect has not shown by then counts as lost
// A key waits for the end of its pass's slot at most.
constexpr double kSlowPaceSlotMs = 1000.0 / perf::kSlowPace;

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

// A program started in the X server with its window found.
struct RunningWindow {
  RunningWindow(xharness::XServer& x, const std::string& program, const std::string& windowName,
                const std::vector<std::string>& library, const std::vector<std::string>& arguments = {})
      : run(program, arguments, x.environment(library)) {
    const std::optional<xharness::WindowId> found = x.findWindow(windowName, 10s);
    if (!found) throw std::runtime_error(program + " showed no window \"" + windowName + "\": " + run.stderrText());
    window = *found;
  }
  xharness::ProgramRun run;
  xharness::WindowId window = 0;
};

// The program thread and the timer thread are the last threads that start-up makes, in that order, and
// an untouched board makes no others: the program thread has the second highest id.
double ProgramThreadPercent(const perf::ThreadShares& shares) {
  if (shares.percents.size() < 2) throw std::runtime_error("the board has fewer threads than its workers");
  return shares.percents[shares.percents.size() - 2].second;
}

// Processor time of each thread over the interval, as a share of one core: the main thread's, and the
// others' from the largest (the program thread, which never waits). Returns the share of every thread
// but the program thread.
double ReportThreadShares(int processId, double mainThreadBudgetPercent) {
  const perf::ThreadShares shares = perf::MeasureThreadShares(processId, kUntouched);
  std::optional<double> mainPercent;
  std::vector<double> otherPercents;
  double allPercent = 0;
  for (const auto& [threadId, percent] : shares.percents) {
    allPercent += percent;
    if (threadId == processId)
      mainPercent = percent;
    else
      otherPercents.push_back(percent);
  }
  if (!mainPercent) throw std::runtime_error("the board's main thread was not found in /proc");
  std::printf("  main thread:             %.1f %% of a core over %.0f s untouched (budget %.0f %%: %s)\n", *mainPercent,
              shares.seconds, mainThreadBudgetPercent, *mainPercent <= mainThreadBudgetPercent ? "met" : "MISSED");
  std::printf("  threads:                 %zu\n", shares.percents.size());
  std::sort(otherPercents.rbegin(), otherPercents.rend());
  std::printf("  other threads:           ");
  for (size_t i = 0; i < otherPercents.size(); ++i) std::printf("%s%.1f %%", i ? ", " : "", otherPercents[i]);
  std::printf(" of a core (the program thread first)\n");
  const double programPercent = ProgramThreadPercent(shares);
  if (otherPercents.empty() || programPercent != otherPercents.front()) {
    std::printf("  (the thread taken for the program thread is not the busiest)\n");
  }
  return allPercent - programPercent;
}

// The board's clock read from the window as often as a read allows.
void ReportPassRate(const std::function<std::optional<xharness::WindowPixels>()>& read) {
  board_clock::ClockRun run;
  const Clock::time_point end = Clock::now() + kClockReading;
  while (Clock::now() < end) {
    const Clock::time_point readTime = Clock::now();
    const std::optional<xharness::WindowPixels> picture = read();
    const std::optional<int> reading = picture ? board_clock::MinutesOf(*picture) : std::nullopt;
    if (reading) run.add(*reading, readTime);
  }
  const double seconds = run.seconds();
  if (run.readings < 2 || seconds <= 0) throw std::runtime_error("the board's clock could not be read from its window");
  const double rate = static_cast<double>(run.passes()) / seconds;
  std::printf(
      "  passes a second:         %5.0f   (the window's clock ran %lld minutes in %.1f s, %d readings;"
      " %d passes a minute)\n",
      rate, run.minutes, seconds, run.readings, board_clock::kPassesPerMinute);
}

// One key typed through the X server; returns when xdotool has ended, which is about 1.5 ms
// after the key press reaches the server.
void TypeKey(xharness::XServer& x, const char* key) {
  xharness::ProgramRun xdotool("xdotool", {"key", "--delay", "0", key}, x.environment());
  while (xdotool.isRunning()) std::this_thread::sleep_for(1ms);
}

// Two keys typed in turn, each undoing the other, and whether a picture shows the first one's effect
// (first) or the second's.
struct KeyPair {
  const char* firstKey;
  const char* secondKey;
  bool (*shows)(const xharness::WindowPixels& picture, bool first);
};

// "9" and "3" raise the speed to 2 and lower it back to 1, a field that a pass draws before it reads
// its key: its change shows from the pass after the key's.
const KeyPair kSpeedKeys{"9", "3", [](const xharness::WindowPixels& picture, bool first) {
                           return perf::Board_Speed(picture) == (first ? 2 : 1);
                         }};
// "6" and "4" move the cursor mark from column 34 to 35 and back, which the pass that reads the key draws.
const KeyPair kCursorKeys{"6", "4", [](const xharness::WindowPixels& picture, bool first) {
                            return perf::Board_ShowsCursorMark(picture, 12, first ? 35 : 34);
                          }};

// From a key to the first window read that shows its effect, in a field that every pass redraws and so
// every presentation shows. A read shows the window as it was when the read began; the effect appeared
// after the last read that missed it began, so each figure is the middle of that interval, at most half
// a read off. Returns the median.
double ReportKeyLatency(xharness::XServer& x, xharness::WindowId window, const KeyPair& keys, const char* label) {
  std::vector<double> latenciesMs, readsMs;
  int lost = 0;
  for (int key = 0; key < kKeyCount; ++key) {
    const bool first = key % 2 == 0;
    TypeKey(x, first ? keys.firstKey : keys.secondKey);
    const Clock::time_point typed = Clock::now();
    Clock::time_point lastMiss = typed;
    bool shown = false;
    while (!shown && Clock::now() - typed < kEffectDeadline) {
      const Clock::time_point readStart = Clock::now();
      const std::optional<xharness::WindowPixels> picture = x.windowPixels(window);
      readsMs.push_back(Milliseconds(Clock::now() - readStart).count());
      shown = picture && keys.shows(*picture, first);
      if (shown) {
        latenciesMs.push_back(Milliseconds(lastMiss - typed).count() / 2 + Milliseconds(readStart - typed).count() / 2);
      } else {
        lastMiss = readStart;
      }
    }
    lost += shown ? 0 : 1;
    // Keys land at different points of the main loop's 32 ms cycle.
    std::this_thread::sleep_for(std::chrono::milliseconds(60 + key * 37 % 100));
  }
  if (latenciesMs.empty()) throw std::runtime_error("no key showed its effect in the window");
  std::printf(
      "  %-25smedian %.0f ms, worst %.0f ms over %zu keys%s"
      " (a window read takes %.0f ms: each figure within half of that)\n",
      label, Median(latenciesMs), *std::max_element(latenciesMs.begin(), latenciesMs.end()), latenciesMs.size(),
      lost ? (", " + std::to_string(lost) + " LOST").c_str() : "", Median(readsMs));
  return Median(latenciesMs);
}

void ReportResidentMemory(xharness::XServer& x, int boardProcessId, const std::string& bareWindowProgram,
                          const std::vector<std::string>& library) {
  const std::optional<long long> boardKb = perf::Process_ResidentKilobytes(boardProcessId);
  RunningWindow bare(x, bareWindowProgram, "Bare SDL Window", library);
  std::this_thread::sleep_for(kSettle);
  const std::optional<long long> bareKb = perf::Process_ResidentKilobytes(bare.run.pid());
  x.closeWindow(bare.window);
  bare.run.waitExit(10s);
  if (!boardKb || !bareKb) throw std::runtime_error("no VmRSS in /proc");
  const double ratio = static_cast<double>(*boardKb) / static_cast<double>(*bareKb);
  std::printf(
      "  resident memory:         board %.1f MB, bare SDL 640 x 480 window %.1f MB: ratio %.2f"
      " (budget %.1f: %s)\n",
      static_cast<double>(*boardKb) / 1024, static_cast<double>(*bareKb) / 1024, ratio, kResidentBudget,
      ratio <= kResidentBudget ? "met" : "MISSED");
}

// The SDL 1.2 libraries the same binaries run on: the one they are built with, and sdl12-compat
// (SDL 1.2 over SDL 2) where it is installed, through the loader's search path.
struct SdlLibrary {
  const char* name;
  std::vector<std::string> environment;
  double mainThreadBudgetPercent;
};

// What the unlimited board measured, for the paced board's budgets.
struct UnlimitedFigures {
  double outsideProgramPercent = 0;  // every thread but the program thread
  double cursorKeyMedianMs = 0;
};

// The window's updates over a while as the X server reports them drawn: the share of the window that
// each covers.
void ReportUpdateShares(xharness::XServer& x, xharness::WindowId window) {
  const std::optional<std::vector<double>> shares = x.windowUpdateShares(window, kDamageReading);
  if (!shares || shares->empty()) throw std::runtime_error("the X server reported no update of the board's window");
  double sum = 0;
  for (const double share : *shares) sum += share;
  std::printf("  window updates:          %zu in %.0f s, each drawing %.3f of the window on average, at most %.3f\n",
              shares->size(), Seconds(kDamageReading).count(), sum / static_cast<double>(shares->size()),
              *std::max_element(shares->begin(), shares->end()));
}

UnlimitedFigures MeasureBoard(const std::string& board, const std::string& bareWindow, const SdlLibrary& library) {
  xharness::XServer x;
  std::printf("%s on %s in a private Xvfb (%s):\n", board.c_str(), library.name, x.display().c_str());
  std::fflush(stdout);
  RunningWindow running(x, board, "Untitled", library.environment);
  if (!x.focus(running.window)) throw std::runtime_error("the board's window took no focus");
  std::this_thread::sleep_for(kSettle);

  UnlimitedFigures figures;
  figures.outsideProgramPercent = ReportThreadShares(running.run.pid(), library.mainThreadBudgetPercent);
  ReportPassRate([&] { return x.windowPixels(running.window); });
  ReportUpdateShares(x, running.window);
  ReportResidentMemory(x, running.run.pid(), bareWindow, library.environment);
  // SDL over SDL 2 gives the keyboard to the bare window when it shows it.
  if (!x.focus(running.window)) throw std::runtime_error("the board's window took no focus back");
  ReportKeyLatency(x, running.window, kSpeedKeys, "key to window pixels:");
  figures.cursorKeyMedianMs = ReportKeyLatency(x, running.window, kCursorKeys, "  with the cursor keys:");

  x.closeWindow(running.window);
  const std::optional<int> status = running.run.waitExit(10s);
  if (status != 0) throw std::runtime_error("the board did not end with status 0 on its close box");
  return figures;
}

// The fast pace's clock in an Xvfb of its own, read on a thread of its own while the slow pace is measured.
void MeasureFastPace(const std::string& board, const SdlLibrary& library,
                     std::optional<board_clock::PaceReading>& reading, std::string& failure) {
  try {
    xharness::XServer x;
    RunningWindow running(x, board, "Untitled", library.environment, {"--pace", std::to_string(perf::kFastPace)});
    std::this_thread::sleep_for(kSettle);
    reading = board_clock::MeasurePace([&] { return x.windowPixels(running.window); }, kPaceReading);
    if (!reading) failure = "its clock could not be read";
    x.closeWindow(running.window);
    running.run.waitExit(10s);
  } catch (const std::exception& error) {
    failure = error.what();
  }
}

// The same board at the slow and the fast pace at once, each in an Xvfb of its own: their clocks over a
// minute, the slow one's processor time meanwhile, then its keys.
void MeasurePacedBoards(const std::string& board, const SdlLibrary& library, const UnlimitedFigures& unlimited) {
  std::printf("  at a pace, over %.0f s each, the two paces at once:\n", Seconds(kPaceReading).count());
  std::fflush(stdout);
  std::optional<board_clock::PaceReading> fastReading;
  std::string fastFailure;
  std::jthread fast(MeasureFastPace, std::cref(board), std::cref(library), std::ref(fastReading),
                    std::ref(fastFailure));

  xharness::XServer x;
  RunningWindow running(x, board, "Untitled", library.environment, {"--pace", std::to_string(perf::kSlowPace)});
  std::this_thread::sleep_for(kSettle);
  std::optional<board_clock::PaceReading> slowReading;
  const perf::ThreadShares shares = perf::MeasureThreadShares(running.run.pid(), kPaceReading, [&] {
    slowReading = board_clock::MeasurePace([&] { return x.windowPixels(running.window); }, kPaceReading);
  });
  fast.join();
  perf::ReportPaceAccuracy(perf::kSlowPace, perf::kSlowPaceTolerance, slowReading, "its clock could not be read");
  perf::ReportPaceAccuracy(perf::kFastPace, perf::kFastPaceTolerance, fastReading, fastFailure);
  perf::ReportPacedProcessor(ProgramThreadPercent(shares), shares.processPercent, unlimited.outsideProgramPercent,
                             shares.seconds);

  if (!x.focus(running.window)) throw std::runtime_error("the paced board's window took no focus");
  const std::string pace = "pace " + std::to_string(perf::kSlowPace) + ", ";
  ReportKeyLatency(x, running.window, kSpeedKeys, (pace + "speed keys:").c_str());
  const double keyMedianMs = ReportKeyLatency(x, running.window, kCursorKeys, (pace + "cursor keys:").c_str());
  const double keyBudgetMs = kSlowPaceSlotMs + unlimited.cursorKeyMedianMs;
  std::printf("  %-25s%.0f ms against a slot and the unlimited board's, %.0f ms (budget: %s)\n",
              (pace + "cursor median:").c_str(), keyMedianMs, keyBudgetMs,
              keyMedianMs <= keyBudgetMs ? "met" : "MISSED");
  x.closeWindow(running.window);
  if (running.run.waitExit(10s) != 0) throw std::runtime_error("the paced board did not end with status 0");
}

// The untouched board in a window at scale 2, 1280 x 960, in an Xvfb that holds it: its main thread's
// share within the same budget as at scale 1, and the share of the window that each update draws.
void MeasureScaledBoard(const std::string& board, const SdlLibrary& library) {
  std::printf("  at scale 2, a 1280 x 960 window (--scale 2):\n");
  std::fflush(stdout);
  xharness::XServer x(xharness::ScreenSize{1600, 1200});
  RunningWindow running(x, board, "Untitled", library.environment, {"--scale", "2"});
  std::this_thread::sleep_for(kSettle);
  ReportThreadShares(running.run.pid(), library.mainThreadBudgetPercent);
  ReportUpdateShares(x, running.window);
  x.closeWindow(running.window);
  if (running.run.waitExit(10s) != 0) throw std::runtime_error("the board at scale 2 did not end with status 0");
}

// The page beside the native board on the SDL 1.2 it is built with, running untouched in its own Xvfb.
void MeasurePage(const std::string& webBoard, const std::string& board) {
  xharness::XServer x;
  RunningWindow native(x, board, "Untitled", {});
  std::this_thread::sleep_for(kSettle);
  web::ReportPage(webBoard, [&] { return x.windowPixels(native.window); });
  x.closeWindow(native.window);
  native.run.waitExit(10s);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string board = argc > 1 ? argv[1] : DISPATCH_BOARD_BINARY;
  const std::string bareWindow = argc > 2 ? argv[2] : BARE_SDL_WINDOW_BINARY;
  const std::string webBoard = argc > 3 ? argv[3] : DISPATCH_WEB_BOARD;
  const std::string windowsBoard = argc > 4 ? argv[4] : DISPATCH_WINDOWS_BOARD;
  // The main thread's budgets: a whole-window update costs SDL 2 about twenty times what it costs the
  // classic library, and one of the changed rows far less.
  std::vector<SdlLibrary> libraries{{"the SDL 1.2 it is built with", {}, 1}};
  if (*SDL12_COMPAT_FOLDER != '\0') {
    // The bare window is presented as the board chooses for itself, without OpenGL.
    libraries.push_back({"sdl12-compat",
                         {std::string("LD_LIBRARY_PATH=") + SDL12_COMPAT_FOLDER, "SDL12COMPAT_OPENGL_SCALING=0",
                          "SDL_RENDER_DRIVER=software", "SDL_FRAMEBUFFER_ACCELERATION=0",
                          "SDL12COMPAT_SYNC_TO_VBLANK=0", "SDL12COMPAT_SCALE_METHOD=nearest"},
                         2});
  }
  try {
    Screen_InitTables();  // the font and palette the window is read back with
    for (const SdlLibrary& library : libraries) {
      const UnlimitedFigures unlimited = MeasureBoard(board, bareWindow, library);
      MeasureScaledBoard(board, library);
      MeasurePacedBoards(board, library, unlimited);
    }
    if (!webBoard.empty()) MeasurePage(webBoard, board);
    if (!windowsBoard.empty()) wine::ReportPacedBoard(windowsBoard);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "dispatch-measure: %s\n", failure.what());
    return 1;
  }
  return 0;
}
