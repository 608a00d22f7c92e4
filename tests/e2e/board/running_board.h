// The board's scenarios, written once over the driver interface and run on each target of the build:
// the board started, its screen shot until it shows what is wanted and read back as text cells, calls
// typed, boxes answered and the end taken.
//
//   class FirstScreen : public e2e::BoardScenario {};
//   TEST_P(FirstScreen, MatchesTheExpectedBoard) { ASSERT_NO_FATAL_FAILURE(StartBoard()); ... }
//   INSTANTIATE_TEST_SUITE_P(, FirstScreen, e2e::OnTargets(), e2e::TargetName);   // every target
//   INSTANTIATE_TEST_SUITE_P(, CloseBox, e2e::OnTargets({e2e::Platform::X11, e2e::Platform::Windows}),
//                            e2e::TargetName);                                   // a chosen few
//
// A scenario with a table of cases derives from BoardScenarioWith<Case> and is instantiated with
// CasesOnTargets(cases): each case runs on the platforms its `platforms` names, or on every target.
// Tests are named after their target ("FirstScreen.MatchesTheExpectedBoard/X11"), which is how the build
// gives each target's tests its own label.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "e2e/board/board_driver.h"
#include "support/window_cells.h"

namespace e2e {

using namespace std::chrono_literals;

// Whatever a test waits for appears within this, even in a sanitizer build on a busy machine.
constexpr Milliseconds kAppearDeadline = 20s;
// The caption of the board's only reportable error.
constexpr const char* kErrorCaption = "Unhandled Error #5";
// The first prompt of a call and of an erase.
constexpr const char* kSlotPrompt = "CALL 1,2,3? ";

class RunningBoard : public ::testing::Test {
 protected:
  explicit RunningBoard(const Target& driven);
  RunningBoard(const Target& driven, std::unique_ptr<BoardDriver> driver);
  // A board that a passing test left running is closed as a user closes it, and must end well.
  void TearDown() override;

  // Starts the program and waits for its window.
  void StartWindow(const Start& start = {});
  // Starts the board and waits for its first pass: the red cursor mark at row 12, column 34.
  void StartBoard(const Start& start = {});

  // Shoots the board until a picture of its size satisfies wanted, or the deadline passes. A shot may
  // catch a pass half drawn, so one that does not satisfy is simply taken again.
  template <class Wanted>
  bool ShootUntil(Wanted wanted, Milliseconds deadline = kAppearDeadline) {
    return xharness::waitUntil(
        [&] {
          lastPicture = board->shoot();
          return lastPicture && lastPicture->width == window_cells::kWidth &&
                 lastPicture->height == window_cells::kHeight && wanted(*lastPicture);
        },
        deadline, 50ms);
  }
  bool ShowsText(int row, int column, const std::string& text, Milliseconds deadline = kAppearDeadline);
  bool ShowsMarkAt(int row, int column, Milliseconds deadline = kAppearDeadline);
  // The first screen, or screen, but for the clock; differences counts the pixels of the last shot that
  // differ.
  bool ShowsTheFirstScreen(size_t* differences = nullptr);
  bool ShowsTheScreen(const expected::Screen& screen, size_t* differences = nullptr);
  static bool IsFirstScreen(const Picture& picture, size_t* differences = nullptr);

  // The red cursor mark, and a character of a colour.
  static bool IsMark(const Picture& picture, int row, int column);
  static bool Shows(const Picture& picture, int row, int column, char character, int color);
  // The clock field of a picture, "CLOCK - 1 : 0  0 " and the like, and whether it reads as a time: the
  // clock runs at five passes a minute, so a test reads it rather than compares it.
  static std::string ClockOf(const Picture& picture);
  static bool IsTime(const std::string& clockField);
  // Rows of the last picture, for a failure message.
  std::string Rows(int firstRow, int lastRow) const;

  // A new call, typed ahead: "K", the slot number and Enter, then the place, the type and the units,
  // each ended by Enter, all at once.
  bool TypeCall(const std::string& slot, const std::array<std::string, 3>& texts);
  // The same call with each field typed once its prompt shows, as an operator types it.
  bool EnterCall(const std::string& slot, const std::array<std::string, 3>& texts);
  // Waits for the prompt at the start of row, then types text and Enter.
  bool TypeField(int row, const std::string& prompt, const std::string& text, Milliseconds deadline = kAppearDeadline);
  bool TypeErase(const std::string& slot);
  // From row 12 at speed 1: speed 12, then up to row 0, where the cursor mark cannot be placed. The
  // report of line 116 or of line 64 follows, by where in its pass the board read the key.
  bool MoveTheCursorOffTheGrid();
  // The keys, repeated to a few thousand, in bursts; the board takes what its queue holds.
  bool Flood(const std::string& keys);

  // The board ends with code, as the target hands it on, within the target's deadline for an end that it
  // was told to make, or within deadline.
  void ExpectEnd(int64_t code, std::optional<Milliseconds> deadline = std::nullopt);
  // Nothing on the standard streams, where the target shows them.
  void ExpectNothingWritten();
  // The board answers its command line with a text that pattern matches whole (but for a line end), as its
  // user reads it (BoardDriver::waitAnswer), and ends with code without showing its window. Where the answer
  // comes on the standard streams, it comes on its standard error, or on its output; where it comes
  // elsewhere, nothing is written there.
  enum class AnswerStream { Output, Errors };
  void ExpectAnswerAndEnd(const std::string& pattern, AnswerStream stream, int64_t code);
  void CloseAndExpectStatusZero();

  const Target& target;
  std::unique_ptr<BoardDriver> board;
  std::optional<Picture> lastPicture;
};

// A scenario run on each target it is instantiated for.
class BoardScenario : public ::testing::WithParamInterface<const Target*>, public RunningBoard {
 protected:
  BoardScenario() : RunningBoard(*GetParam()) {}
};

// A scenario's case run on a target.
template <class Case>
class BoardScenarioWith : public ::testing::WithParamInterface<std::tuple<const Target*, Case>>, public RunningBoard {
 protected:
  BoardScenarioWith() : RunningBoard(*std::get<0>(this->GetParam())) {}
  const Case& ThisCase() const { return std::get<1>(this->GetParam()); }
};

// A test of what one target alone has, beside that target's driver, which it reaches as its own type.
template <class Driver>
class TargetTest : public RunningBoard {
 protected:
  explicit TargetTest(Platform platform) : RunningBoard(*Targets({platform}).front()) {}
  // With a driver made otherwise than the target makes it.
  TargetTest(Platform platform, std::unique_ptr<Driver> made)
      : RunningBoard(*Targets({platform}).front(), std::move(made)) {}
  Driver& driver() { return static_cast<Driver&>(*board); }
};

// The targets of this build, or those of the platforms named.
inline auto OnTargets(std::initializer_list<Platform> platforms = {}) {
  return ::testing::ValuesIn(Targets(platforms));
}

// The targets of this build but the one named, for a scenario that it cannot pass (said where it is used).
inline auto OnTargetsBut(const std::string& name) {
  std::vector<const Target*> targets = Targets();
  std::erase_if(targets, [&](const Target* target) { return target->name == name; });
  return ::testing::ValuesIn(targets);
}

// Each case on each target of this build that its `platforms` names (every target when it names none),
// but the targets named in leftOut.
template <class Case, size_t count>
auto CasesOnTargets(const Case (&cases)[count], std::initializer_list<const char*> leftOut = {}) {
  std::vector<std::tuple<const Target*, Case>> runs;
  for (const Target* target : Targets()) {
    if (std::any_of(leftOut.begin(), leftOut.end(),
                    [&](const char* name) { return target->name == std::string(name); }))
      continue;
    for (const Case& c : cases) {
      bool named = c.platforms.empty();
      for (const Platform platform : c.platforms) named = named || platform == target->platform;
      if (named) runs.emplace_back(target, c);
    }
  }
  return ::testing::ValuesIn(runs);
}

inline std::string TargetName(const ::testing::TestParamInfo<const Target*>& info) { return info.param->name; }

template <class Case>
std::string TargetAndCaseName(const ::testing::TestParamInfo<std::tuple<const Target*, Case>>& info) {
  return std::string(std::get<0>(info.param)->name) + "_" + std::get<1>(info.param).name;
}

}  // namespace e2e
