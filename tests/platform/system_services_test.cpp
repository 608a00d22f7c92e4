// The platform's system services: the program's folder, local time, sleeps, ticks and the monotonic clock.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "platform/platform.h"
#include "support/environment.h"

namespace {

// The system names the executable by its resolved path, links followed.
const std::string testsFolder = std::filesystem::canonical(PLATFORM_TESTS_FOLDER).string();

TEST(PlatformProgramFolder, IsTheFolderOfTheRunningExecutable) { EXPECT_EQ(Platform_ProgramFolder(), testsFolder); }

TEST(PlatformProgramFolder, BecomesTheWorkingDirectory) {
  const std::filesystem::path startedIn = std::filesystem::current_path();
  std::filesystem::current_path("/");
  Platform_EnterProgramFolder();
  EXPECT_EQ(std::filesystem::current_path().string(), testsFolder);
  std::filesystem::current_path(startedIn);
}

// The zone is set through TZ so that the expected clock readings hold on any machine.
class PlatformLocalTime : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* zone = std::getenv("TZ");
    if (zone != nullptr) savedZone = zone;
  }
  void TearDown() override {
    if (savedZone) {
      TestEnvironment_Set("TZ", savedZone->c_str());
    } else {
      TestEnvironment_Unset("TZ");
    }
    tzset();
  }
  static void useZone(const char* zone) {
    TestEnvironment_Set("TZ", zone);
    tzset();
  }

 private:
  std::optional<std::string> savedZone;
};

TEST_F(PlatformLocalTime, GivesHourMinuteAndSecondOfTheLocalZone) {
  const struct {
    const char* zone;
    std::time_t seconds;
    int hour, minute, second;
  } cases[] = {
      {"UTC0", 0, 0, 0, 0},        {"UTC0", 45296, 12, 34, 56},
      {"UTC0", 86399, 23, 59, 59}, {"UTC0", 1700000000, 22, 13, 20},
      {"EET-2", 0, 2, 0, 0},     // two hours east of Greenwich
      {"EST5", 3600, 20, 0, 0},  // five hours west: the day before
  };
  for (const auto& c : cases) {
    useZone(c.zone);
    const std::optional<LocalTimeOfDay> local = Platform_LocalTime(c.seconds);
    ASSERT_TRUE(local) << c.zone << " " << c.seconds;
    EXPECT_EQ(local->hour, c.hour) << c.zone << " " << c.seconds;
    EXPECT_EQ(local->minute, c.minute) << c.zone << " " << c.seconds;
    EXPECT_EQ(local->second, c.second) << c.zone << " " << c.seconds;
  }
}

TEST(PlatformCalendarMs, ReadsTheSystemClockToTheMillisecond) {
  const std::time_t before = std::time(nullptr);
  const int64_t reading = Platform_CalendarMs();
  const std::time_t after = std::time(nullptr);
  EXPECT_GE(reading, static_cast<int64_t>(before) * 1000);
  EXPECT_LT(reading, (static_cast<int64_t>(after) + 1) * 1000);
}

// A lower bound only: a busy machine may always sleep longer.
TEST(PlatformSleep, LastsAtLeastItsTimeAndTheTicksFollowIt) {
  const auto before = std::chrono::steady_clock::now();
  const uint32_t ticksBefore = Platform_TicksMs();
  Platform_Sleep(20);
  const uint32_t ticksAfter = Platform_TicksMs();
  EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(20));
  EXPECT_GE(ticksAfter - ticksBefore, 19u);  // whole milliseconds, each reading rounded down
}

// Lower bounds only, as above; the monotonic clock keeps to the system's steady clock.
TEST(PlatformSleepUs, LastsAtLeastItsTimeOnTheMonotonicClock) {
  for (const uint32_t delayUs : {1u, 300u, 2500u}) {
    const auto before = std::chrono::steady_clock::now();
    const uint64_t monotonicBefore = Platform_MonotonicUs();
    Platform_SleepUs(delayUs);
    const uint64_t monotonicAfter = Platform_MonotonicUs();
    const auto elapsed = std::chrono::steady_clock::now() - before;
    EXPECT_GE(monotonicAfter - monotonicBefore, delayUs) << delayUs;
    EXPECT_GE(elapsed, std::chrono::microseconds(delayUs)) << delayUs;
    EXPECT_LE(monotonicAfter - monotonicBefore,
              static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count()) + 1)
        << delayUs;
  }
}

}  // namespace
