// The time of day, the seeding and the random generator, to the bit.
#include "frame/time_random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/statement_check.h"
#include "input/private/key_queue.h"
#include "platform/platform.h"
#include "support/runtime_reset.h"
#include "support/screen_cells.h"

namespace {

// Pins down the clock and the random generator through exact expected values. Readings are passed
// in as arguments wherever a result must be exact; only the comparison with the real local time
// allows a tolerance of a quarter second. The functions share global state: a set pendingError
// makes them yield zero and change nothing, randomState carries the generator from call to call,
// and timeOriginTicks with timeOriginMs tie a tick count to a time of day.
constexpr uint32_t kNoon = 43'200'000;

// Clears the error and the generator state, which outlive a test. The time origin is not reset
// here, so a test that depends on it sets it first.
class TimeAndRandom : public ::testing::Test {
 protected:
  void SetUp() override {
    pendingError.store(0);
    eventPending.store(0);
    randomState = kRandomStartState;
  }
  void TearDown() override { pendingError.store(0); }
};

TEST_F(TimeAndRandom, TimeOfDayAtNoonIsExactlyItsSeconds) { EXPECT_EQ(Time_OfDayAt(kNoon), 43200.0); }

TEST_F(TimeAndRandom, TimeOfDayMovesInStepsOfTheClockTickHeldToSinglePrecision) {
  // Noon is tick 43200 * 18.2 = 786240 and a tick lasts about 54.95 ms, so 27 ms rounds back to
  // noon and 28 ms on to tick 786241. Floats near 43200 lie 1/256 s apart, which turns 43200.05494
  // into 43200.0546875.
  EXPECT_EQ(Time_OfDayAt(kNoon + 27), 43200.0);  // less than half a step on
  EXPECT_EQ(Time_OfDayAt(kNoon + 28), 43200.0546875);
  EXPECT_EQ(Time_OfDayAt(kNoon + 55), 43200.0546875);
  EXPECT_EQ(Time_OfDayAt(kNoon + 55), static_cast<double>(static_cast<float>(786241 / 18.2)));
}

TEST_F(TimeAndRandom, TimeOfDayWithAnAccuracyRoundsToItInDoublePrecision) {
  EXPECT_EQ(Time_OfDayAt(kNoon + 1234, 1.0), 43201.0);
  EXPECT_EQ(Time_OfDayAt(kNoon + 1500, 1.0), 43202.0);  // halves go to the even step
  EXPECT_EQ(Time_OfDayAt(kNoon + 2500, 1.0), 43202.0);
  // A float could not pass this: its nearest value to 43200.123 is off by about 0.002.
  EXPECT_NEAR(Time_OfDayAt(kNoon + 123, 0.001), 43200.123, 1e-9);
  EXPECT_FALSE(Statement_ErrorPending());
}

TEST_F(TimeAndRandom, TimeOfDayWithoutAPositiveAccuracyRaisesErrorFiveAndYieldsZero) {
  for (double accuracy : {0.0, -0.5, std::numeric_limits<double>::quiet_NaN()}) {
    // An error left from the previous accuracy would itself yield zero and 5, so each round starts
    // without one.
    pendingError.store(0);
    EXPECT_EQ(Time_OfDayAt(kNoon, accuracy), 0.0) << accuracy;
    EXPECT_EQ(pendingError.load(), 5) << accuracy;
    EXPECT_EQ(eventPending.load(), 1u);
  }
}

// 86399.999 * 18.2 is about 1572479.98, which rounds to tick 1572480, exactly 86400 s. Callers
// cannot rely on a result below 86400.
TEST_F(TimeAndRandom, TimeOfDayJustBeforeMidnightCanYieldAWholeDay) { EXPECT_EQ(Time_OfDayAt(86'399'999), 86400.0); }

TEST_F(TimeAndRandom, MillisecondsOfDayFollowTheTicksAndStartAgainAtMidnight) {
  timeOriginTicks = 5000;
  timeOriginMs = 86'399'000;
  EXPECT_EQ(Time_MillisecondsOfDay(5999), 86'399'999u);
  EXPECT_EQ(Time_MillisecondsOfDay(6000), 0u);
  EXPECT_EQ(Time_MillisecondsOfDay(6500), 500u);
  // 0.5 s is 9.1 ticks and rounds to 9, about 0.4945 s; the tolerance covers half a tick.
  EXPECT_NEAR(Time_OfDayAt(Time_MillisecondsOfDay(6500)), 0.5, 0.03);
  // The tick counter itself may wrap around.
  timeOriginTicks = 0xFFFF'FF00;
  timeOriginMs = kNoon;
  // Unsigned subtraction gives 0x100 - 0xFFFFFF00 = 0x200 elapsed milliseconds across the wrap.
  EXPECT_EQ(Time_MillisecondsOfDay(0x100), kNoon + 0x200);
}

TEST_F(TimeAndRandom, TimeOriginIsTheLastTurnOfASecondBeforeTheReading) {
  struct Case {
    uint32_t ticks;
    int64_t calendarMs;
    uint32_t originTicks;
    std::time_t second;
  };
  // The origin is the tick count less the milliseconds past the second: 10,000 - 250 = 9,750, and
  // 300 - 900 wraps to 0xFFFFFDA8. A reading of -1 ms must round down to second -1 with 999 ms
  // over, hence 5,000 - 999 = 4,001; truncation would give second 0.
  const Case cases[] = {
      {10'000, 1'700'000'000'250, 9'750, 1'700'000'000},
      {10'000, 1'700'000'000'000, 10'000, 1'700'000'000},  // on the turn itself
      {10'000, 1'700'000'000'999, 9'001, 1'700'000'000},
      {300, 1'700'000'000'900, 0xFFFF'FDA8, 1'700'000'000},  // the turn before the tick count's start
      {5'000, 0, 5'000, 0},
      {5'000, -1, 4'001, -1},  // before 1970 the second still holds the reading
      {5'000, -1'000, 5'000, -1},
  };
  for (const Case& c : cases) {
    const TimeOrigin origin = Time_OriginAt(c.ticks, c.calendarMs);
    EXPECT_EQ(origin.ticks, c.originTicks) << c.ticks << " " << c.calendarMs;
    EXPECT_EQ(origin.second, c.second) << c.ticks << " " << c.calendarMs;
  }
}

TEST_F(TimeAndRandom, TimeOriginFallsOnTheLocalTimeOfDay) {
  Time_TakeOrigin();
  EXPECT_EQ(timeOriginMs % 1000, 0u);  // a whole second
  const int64_t nowMs = Platform_CalendarMs();
  const auto local = Platform_LocalTime(static_cast<std::time_t>(nowMs / 1000));
  ASSERT_TRUE(local);
  const double expected =
      local->hour * 3600.0 + local->minute * 60.0 + local->second + static_cast<double>(nowMs % 1000) / 1000;
  // To the reading's millisecond, give or take a busy machine's delay between the readings; across
  // midnight too.
  const double apart = std::fabs(std::remainder(Time_OfDay(0.001) - expected, 86400.0));
  // The remainder folds a difference of nearly a whole day to one near zero, so readings on either
  // side of midnight still compare as close.
  EXPECT_LT(apart, 0.25);
}

TEST_F(TimeAndRandom, SeedReplacesTheMiddleBitsAndKeepsTheLowByte) {
  randomState = 0x123456;
  Random_Seed(43200.0);  // upper pattern 0x40E51800
  // The halves 0x40E5 and 0x1800 combine to 0x58E5, placed above the kept low byte 0x56. Seeding
  // again changes nothing because the old upper bits play no part.
  EXPECT_EQ(randomState, 0x58E556u);
  Random_Seed(43200.0);
  EXPECT_EQ(randomState, 0x58E556u);
}

TEST_F(TimeAndRandom, SeedWithoutAValueIsAskedForAtAPrompt) {
  TestRuntime_Reset();
  keyQueue.Reset();
  // The answer must be queued before Random_Seed asks for it.
  for (const char c : std::string("-2\r")) ASSERT_TRUE(keyQueue.Push(static_cast<uint8_t>(c), 0));
  randomState = 0x123456;
  Random_Seed();
  EXPECT_EQ(randomState, 0xFFFE56u);  // -2 as 16 bits, above the old low byte
  EXPECT_EQ(RowText(*writePage, 1).rfind("Random-number seed (-32768 to 32767)? -2", 0), 0u) << RowText(*writePage, 1);
}

TEST_F(TimeAndRandom, FirstNumberWithoutSeedingIsTheFixedStart) {
  // The 24-bit state is divided by 2^24, which a float holds exactly, so the result stays below 1.
  EXPECT_EQ(Random_Next(), static_cast<float>(0xB49EC3) / 16777216.0f);
  EXPECT_EQ(randomState, 0xB49EC3u);
  EXPECT_NEAR(static_cast<double>(Random_Next(0)), 0.7055475, 1e-7);  // 0 repeats the last number
  EXPECT_EQ(randomState, 0xB49EC3u);
  Random_Next(1.0f);
  EXPECT_EQ(randomState, 0x888E7Au);
}

TEST_F(TimeAndRandom, NegativeArgumentRestartsFromItsBitPattern) {
  // -1 has the pattern 0xBF800000: the state becomes 0x800000 + 0xBF, then steps once.
  EXPECT_EQ(Random_Next(-1.0f), static_cast<float>(0x395886) / 16777216.0f);
  // A different state beforehand must not alter the restarted sequence.
  randomState = 0x777777;
  EXPECT_EQ(Random_Next(-1.0f), static_cast<float>(0x395886) / 16777216.0f);
}

// NaN is neither below nor equal to zero, so it takes the same step as a call without an argument.
TEST_F(TimeAndRandom, NotANumberStepsTheGenerator) {
  Random_Next(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(randomState, 0xB49EC3u);
}

TEST_F(TimeAndRandom, NothingHappensWhileAnErrorIsPending) {
  pendingError.store(5);
  EXPECT_EQ(Time_OfDayAt(kNoon), 0.0);
  EXPECT_EQ(Time_OfDay(), 0.0);
  Random_Seed(43200.0);
  EXPECT_EQ(Random_Next(), 0.0f);
  EXPECT_EQ(randomState, kRandomStartState);
  EXPECT_EQ(pendingError.load(), 5);
}

}  // namespace
