// The web build's page in headless Chromium, measured through the DevTools protocol beside the native
// board of the same run.
#include "web_page_readings.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "board_window_readings.h"
#include "harness/browser_harness.h"
#include "harness/child_process.h"
#include "pace_figures.h"
#include "process_figures.h"
#include "support/board_clock.h"
#include "support/process_times.h"

namespace web {

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr double kPassRateBudget = 0.17;  // of the native board's: what the page reached before
constexpr double kPageThreadBudgetPercent = 2;
constexpr double kFirstPictureBudgetMs = 300;
constexpr double kCompressedBudgetKb = 300;
constexpr auto kSettle = 3s;
constexpr auto kUntouched = 10s;
constexpr auto kPaceReading = 60s;
constexpr int kLoads = 5;
constexpr int kRounds = 3;
constexpr int kShotsPerRound = 150;
// Firefox and WebKitGTK read the canvas more slowly, through WebDriver: fewer shots a round.
constexpr int kOtherEngineShotsPerRound = 50;
const char* const kPageFiles[] = {"index.html",         "page.js",           "painter.js",
                                  "pace_control.js",    "dispatch-board.js", "dispatch-board.worker.js",
                                  "dispatch-board.wasm"};

bool Opened(webharness::PageBrowser& browser, const std::string& address) {
  return browser.open(address) && browser.waitFor("Module.page.figures.firstPictureMs !== null", 10s);
}

void ReportFirstPictures(const std::string& address) {
  std::vector<double> times;
  for (int load = 0; load < kLoads; ++load) {
    webharness::Browser browser;  // a new browser each time: nothing of the page is cached
    if (!Opened(browser, address)) throw std::runtime_error("the page showed no picture");
    times.push_back(std::stod(browser.evaluate("Module.page.figures.firstPictureMs").value_or("0")));
  }
  // Sorting puts the fastest load in front and, with five loads, the median at index 5 / 2 = 2.
  // The budget is judged by the fastest.
  std::sort(times.begin(), times.end());
  std::printf(
      "  first picture:           fastest %.0f ms, median %.0f ms after navigation over %d loads (budget %.0f ms:"
      " %s)\n",
      times.front(), times[times.size() / 2], kLoads, kFirstPictureBudgetMs,
      times.front() <= kFirstPictureBudgetMs ? "met" : "MISSED");
}

// Compresses the files one by one, as a browser fetches them, and lets wc add up the bytes: 204800
// bytes print as 200 KB.
void ReportCompressedSize(const std::string& folder) {
  std::string files;
  for (const char* file : kPageFiles) files += " '" + folder + "/" + file + "'";
  const xharness::detail::ToolResult result =
      xharness::detail::runTool("sh", {"-c", "for f in" + files + "; do gzip -9c \"$f\"; done | wc -c"}, {}, 30s);
  if (result.status != 0) throw std::runtime_error("the page's files could not be compressed");
  const double kb = std::stod(result.output) / 1024;
  std::printf("  page, scripts and wasm:  %.0f KB compressed with gzip -9 (budget %.0f KB: %s)\n", kb,
              kCompressedBudgetKb, kb <= kCompressedBudgetKb ? "met" : "MISSED");
}

// What the shots of one side's rounds showed: how many caught the whole first screen, and how far
// the clock ran between the first and the last reading of each round.
struct Shots {
  int taken = 0;
  int wholeFirstScreens = 0;
  long long passes = 0;
  double seconds = 0;

  void shootRound(const std::function<std::optional<xharness::WindowPixels>()>& shoot, int shotsPerRound) {
    board_clock::ClockRun run;
    for (int shot = 0; shot < shotsPerRound; ++shot) {
      const Clock::time_point shotTime = Clock::now();
      const std::optional<xharness::WindowPixels> picture = shoot();
      ++taken;
      if (!picture) continue;
      wholeFirstScreens += perf::Board_ShowsWholeFirstScreen(*picture) ? 1 : 0;
      const std::optional<int> reading = board_clock::MinutesOf(*picture);
      if (reading) run.add(*reading, shotTime);
    }
    passes += run.passes();
    seconds += run.seconds();
  }
  double wholeShare() const { return taken ? static_cast<double>(wholeFirstScreens) / taken : 0; }
  double passRate() const { return seconds > 0 ? static_cast<double>(passes) / seconds : 0; }
};

// Rounds of shots, the page's and the native window's in turn, pooled for each side.
void ReportRounds(webharness::PageBrowser& browser,
                  const std::function<std::optional<xharness::WindowPixels>()>& shootNative, int shotsPerRound) {
  Shots page, native;
  for (int round = 0; round < kRounds; ++round) {
    page.shootRound([&] { return browser.canvasPixels(); }, shotsPerRound);
    native.shootRound(shootNative, shotsPerRound);
  }
  std::printf(
      "  whole first screen:      page %d of %d shots (%.2f), native window %d of %d (%.2f), in %d alternating"
      " rounds of %d (budget at least the native window's: %s)\n",
      page.wholeFirstScreens, page.taken, page.wholeShare(), native.wholeFirstScreens, native.taken,
      native.wholeShare(), kRounds, shotsPerRound, page.wholeShare() >= native.wholeShare() ? "met" : "MISSED");
  if (native.passRate() <= 0 || page.passRate() <= 0) throw std::runtime_error("the boards' clocks could not be read");
  const double ratio = page.passRate() / native.passRate();
  std::printf(
      "  passes a second:         page %.0f, native %.0f: %.2f of the native board's (budget at least %.2f: %s)\n",
      page.passRate(), native.passRate(), ratio, kPassRateBudget, ratio >= kPassRateBudget ? "met" : "MISSED");
}

// The renderer process of this program's browsers that is the busiest, which the untouched board makes
// the page's: the only browser open.
int BusiestRenderer() {
  const std::vector<int> renderers = process_times::Descendants(getpid(), "--type=renderer");
  std::vector<std::optional<double>> before;
  for (const int renderer : renderers) before.push_back(process_times::ProcessSeconds(renderer));
  std::this_thread::sleep_for(1s);
  int busiest = 0;
  double mostSeconds = -1;
  for (size_t i = 0; i < renderers.size(); ++i) {
    const std::optional<double> after = process_times::ProcessSeconds(renderers[i]);
    if (!before[i] || !after || *after - *before[i] <= mostSeconds) continue;
    mostSeconds = *after - *before[i];
    busiest = renderers[i];
  }
  if (busiest == 0) throw std::runtime_error("the page's renderer process was not found");
  return busiest;
}

void MeasureFastPace(const std::string& address, std::optional<board_clock::PaceReading>& reading,
                     std::string& failure) {
  try {
    webharness::Browser browser;
    if (!Opened(browser, address + "?pace=" + std::to_string(perf::kFastPace))) {
      throw std::runtime_error("the page showed no picture");
    }
    std::this_thread::sleep_for(kSettle);
    reading = board_clock::MeasurePace([&] { return browser.canvasPixels(); }, kPaceReading);
    if (!reading) failure = "its clock could not be read";
  } catch (const std::exception& error) {
    failure = error.what();
  }
}

// The untouched board's page: its renderer's threads, the busiest of which is the program thread, then
// the same page at the slow pace, set through the page's pace control, untouched and then its clock
// read, and at once a second page at the fast pace from its address.
void ReportPacedPage(webharness::Browser& browser, const std::string& address) {
  const int renderer = BusiestRenderer();
  const perf::ThreadShares unlimited = perf::MeasureThreadShares(renderer, kUntouched);
  const auto busiest = std::max_element(unlimited.percents.begin(), unlimited.percents.end(),
                                        [](const auto& a, const auto& b) { return a.second < b.second; });
  if (busiest == unlimited.percents.end()) throw std::runtime_error("the page's renderer has no threads");
  const int programThread = busiest->first;
  const double outsideProgramPercent = unlimited.processPercent - busiest->second;

  std::printf("  at a pace, over %.0f s each, the two paces at once (the slow one set through the pace control):\n",
              std::chrono::duration<double>(kPaceReading).count());
  std::fflush(stdout);
  std::optional<board_clock::PaceReading> fastReading;
  std::string fastFailure;
  std::jthread fast(MeasureFastPace, std::cref(address), std::ref(fastReading), std::ref(fastFailure));
  const std::string control = "document.getElementById('pace')";
  if (browser.evaluate("(" + control + ".value = '" + std::to_string(perf::kSlowPace) + "', " + control +
                       ".dispatchEvent(new Event('change')), true)") != "true") {
    throw std::runtime_error("the page's pace control could not be set");
  }
  std::this_thread::sleep_for(kSettle);
  // Untouched, as the unlimited board was: a read of the canvas is work of the page's process too.
  const perf::ThreadShares paced = perf::MeasureThreadShares(renderer, kUntouched);
  const std::optional<board_clock::PaceReading> slowReading =
      board_clock::MeasurePace([&] { return browser.canvasPixels(); }, kPaceReading);
  fast.join();
  perf::ReportPaceAccuracy(perf::kSlowPace, perf::kSlowPaceTolerance, slowReading, "its clock could not be read");
  perf::ReportPaceAccuracy(perf::kFastPace, perf::kFastPaceTolerance, fastReading, fastFailure);
  double programPercent = 0;
  for (const auto& [threadId, percent] : paced.percents) {
    if (threadId == programThread) programPercent = percent;
  }
  perf::ReportPacedProcessor(programPercent, paced.processPercent, outsideProgramPercent, paced.seconds);
}

}  // namespace

void ReportPage(const std::string& folder, const std::function<std::optional<xharness::WindowPixels>()>& shootNative) {
  webharness::PageServer server(folder);
  std::printf("%s in headless Chromium (%s):\n", folder.c_str(), server.address().c_str());
  std::fflush(stdout);
  ReportCompressedSize(folder);
  ReportFirstPictures(server.address());

  webharness::Browser browser;
  if (!Opened(browser, server.address())) throw std::runtime_error("the page showed no picture");
  std::this_thread::sleep_for(kSettle);
  const std::optional<double> before = browser.pageThreadSeconds();
  const Clock::time_point start = Clock::now();
  std::this_thread::sleep_for(kUntouched);
  const std::optional<double> after = browser.pageThreadSeconds();
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  if (!before || !after) throw std::runtime_error("the browser reported no task time");
  const double percent = (*after - *before) / seconds * 100;
  std::printf("  page's thread:           %.1f %% of a core over %.0f s untouched (budget %.0f %%: %s)\n", percent,
              seconds, kPageThreadBudgetPercent, percent <= kPageThreadBudgetPercent ? "met" : "MISSED");

  ReportRounds(browser, shootNative, kShotsPerRound);

  // The same rounds in the other two engines, each beside the native board again.
  for (const webharness::Engine engine : {webharness::Engine::Firefox, webharness::Engine::WebKit}) {
    const std::unique_ptr<webharness::PageBrowser> other = webharness::StartBrowser(engine);
    if (!Opened(*other, server.address())) throw std::runtime_error("the page showed no picture");
    std::printf("%s in %s:\n", folder.c_str(), webharness::EngineName(engine));
    std::this_thread::sleep_for(kSettle);
    ReportRounds(*other, shootNative, kOtherEngineShotsPerRound);
  }
  ReportPacedPage(browser, server.address());
}

}  // namespace web
