// The web build's page in headless Chromium, measured through the DevTools protocol beside the native
// board of the same run.
#include "web_page_readings.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <thread>
#include <vector>

#include "harness/browser_harness.h"
#include "harness/child_process.h"

namespace web {

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Prints figures for a page served from a local folder, with a verdict against the budgets below.
// A missed budget changes only the printed word, while a page that shows no picture or a browser
// without task times ends the run with an exception. ReportPage starts the server, sizes the files
// on disk, times first pictures in fresh browsers, then keeps one more browser open for the thread
// and pass-rate readings. Opened stands before every browser reading, so that measuring starts
// from a drawn page.
constexpr double kPassRateBudget = 1.0 / 3;  // of the native board's
constexpr double kPageThreadBudgetPercent = 2;
constexpr double kFirstPictureBudgetMs = 300;
constexpr double kCompressedBudgetKb = 300;
// Keeps the work of starting up out of the untouched reading that follows.
constexpr auto kSettle = 3s;
constexpr auto kUntouched = 10s;
constexpr int kLoads = 5;
const char* const kPageFiles[] = {
    "index.html", "page.js", "painter.js", "dispatch-board.js", "dispatch-board.worker.js", "dispatch-board.wasm"};

// The wait of up to 10 s begins only if the address opened, and success means that firstPictureMs
// is set.
bool Opened(webharness::Browser& browser, const std::string& address) {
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

}  // namespace

void ReportPage(const std::string& folder, double nativeRate, PassRateReport* reportPassRate) {
  webharness::PageServer server(folder);
  std::printf("%s in headless Chromium (%s):\n", folder.c_str(), server.address().c_str());
  // Shows the heading before the slow readings, even when the output is buffered.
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
  // Divides by the time that really passed, since a sleep may overrun. With 0.15 s of task time
  // over 10 s the figure is 1.5 %.
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  if (!before || !after) throw std::runtime_error("the browser reported no task time");
  const double percent = (*after - *before) / seconds * 100;
  std::printf("  page's thread:           %.1f %% of a core over %.0f s untouched (budget %.0f %%: %s)\n", percent,
              seconds, kPageThreadBudgetPercent, percent <= kPageThreadBudgetPercent ? "met" : "MISSED");

  // The callback borrows the browser, which must stay open until the rate is returned. A rate of
  // 20 against a native 50 gives 0.40 and meets the budget of a third.
  const double rate = reportPassRate([&] { return browser.canvasPixels(); });
  const double ratio = rate / nativeRate;
  std::printf("  passes a second:         %.2f of the native board's (budget at least %.2f: %s)\n", ratio,
              kPassRateBudget, ratio >= kPassRateBudget ? "met" : "MISSED");
}

}  // namespace web
