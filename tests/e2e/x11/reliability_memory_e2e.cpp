// The board's resident size stays flat while it runs pass after pass and the operator enters and erases
// calls (each prompt makes and releases two copies of the screen), read from the process's own figures
// in /proc. DISPATCH_SOAK_SECONDS sets how long it is watched after the warm-up (scripts/soak.sh runs it
// for ten minutes).
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "e2e/board/running_board.h"
#include "e2e/x11/x11_board.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr auto kWarmUp = 6s;
constexpr int kDefaultWatchSeconds = 25;
// What the allocator may still take on after the warm-up without anything leaking.
constexpr long kGrowthMarginKiB = 512;

int WatchSeconds() {
  const char* named = std::getenv("DISPATCH_SOAK_SECONDS");
  const int seconds = named != nullptr ? std::atoi(named) : 0;
  return seconds > 0 ? seconds : kDefaultWatchSeconds;
}

// VmRSS of the process in KiB, from /proc/PID/status; nullopt once it is gone.
std::optional<long> ResidentKiB(int pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) != 0) continue;
    std::istringstream fields(line.substr(6));
    long kib = 0;
    if (fields >> kib) return kib;
  }
  return std::nullopt;
}

class ResidentSize : public e2e::TargetTest<e2e::X11Board> {
 protected:
  ResidentSize() : TargetTest(e2e::Platform::X11) {}
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartBoard()); }

  // One round of work: the cursor there and back, a call entered into slot 3 and erased again.
  void WorkOneRound() {
    ASSERT_TRUE(board->type("6"));
    ASSERT_TRUE(ShowsMarkAt(12, 35));
    ASSERT_TRUE(board->type("4"));
    ASSERT_TRUE(ShowsMarkAt(12, 34));
    ASSERT_TRUE(TypeCall("3", {"MALL", "ALARM", "101A"}));
    ASSERT_TRUE(ShowsText(24, 72, "MALL")) << Rows(23, 27);
    ASSERT_TRUE(TypeErase("3"));
    ASSERT_TRUE(ShowsText(24, 72, "    ")) << Rows(23, 27);
  }

  // Works round after round until the time is up; the largest resident size seen meanwhile.
  std::optional<long> WorkFor(Clock::duration duration) {
    std::optional<long> largest;
    const Clock::time_point end = Clock::now() + duration;
    while (Clock::now() < end) {
      WorkOneRound();
      if (HasFatalFailure()) return std::nullopt;
      const std::optional<long> resident = ResidentKiB(driver().program().pid());
      if (!resident) return std::nullopt;
      if (!largest || *resident > *largest) largest = resident;
    }
    return largest;
  }
};

TEST_F(ResidentSize, StaysFlatOverPassesAndCalls) {
  const std::optional<long> warmedUp = WorkFor(kWarmUp);
  ASSERT_TRUE(warmedUp) << "the board did not get through the warm-up";
  const std::optional<long> watched = WorkFor(std::chrono::seconds(WatchSeconds()));
  ASSERT_TRUE(watched) << "the board did not get through the watch";
  EXPECT_LE(*watched, *warmedUp + kGrowthMarginKiB)
      << "resident size grew from " << *warmedUp << " KiB to " << *watched << " KiB";
  CloseAndExpectStatusZero();
}

}  // namespace
