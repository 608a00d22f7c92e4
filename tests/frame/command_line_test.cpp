// The options read from the command line and the environment: good and bad paces and scales, --help and
// --version, the arguments left to commandLine, and the start-up that a bad value ends.
#include "frame/private/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "frame/private/frame_words.h"
#include "frame/program.h"
#include "support/environment.h"
#include "support/runtime_reset.h"

namespace {

// One row gives the input (arguments and the two variables) and everything expected from reading
// it. A null variable stands for one that is not set. Rows are filled by position, so a new field
// belongs at the end with a default, or the existing rows shift.
struct OptionsCase {
  const char* name;
  std::vector<std::string> arguments;
  const char* paceVariable;
  uint32_t pace;
  std::string otherArguments;
  bool help = false;
  bool version = false;
  // Rows that leave the scale out expect kDesktopScale, the result when neither the command line
  // nor the variable names one.
  int scale = kDesktopScale;
  const char* scaleVariable = nullptr;
};

class GoodOptions : public ::testing::TestWithParam<OptionsCase> {};

// Every field of the result is compared in each row, so a row about the scale also shows that it
// left the pace, the flags and the other arguments alone.
TEST_P(GoodOptions, AreRead) {
  const OptionsCase& options = GetParam();
  const CommandLineOptions read = CommandLine_Read(options.arguments, {options.paceVariable, options.scaleVariable});
  // Checked first because a good row must leave the error empty; a message here explains
  // mismatches in the fields below.
  EXPECT_EQ(read.error, "");
  EXPECT_EQ(read.pace, options.pace);
  EXPECT_EQ(read.scale, options.scale);
  EXPECT_EQ(read.otherArguments, options.otherArguments);
  EXPECT_EQ(read.help, options.help);
  EXPECT_EQ(read.version, options.version);
}

// Pace and scale are settled independently. In TheCommandLineOverridesTheScaleVariable, "--scale
// 2" wins over the unreadable variable "big", while the pace still comes from its own variable, 7.
// Help does not stop the reading either: "--help --pace 9" gives both help and pace 9. The
// function at the end turns each row's name into the test's name, so names must be unique and hold
// only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, GoodOptions,
    ::testing::Values(
        OptionsCase{"Nothing", {}, nullptr, kPaceUnlimited, ""},
        OptionsCase{"PaceAsTwoArguments", {"--pace", "20"}, nullptr, 20, ""},
        OptionsCase{"PaceWithEquals", {"--pace=20"}, nullptr, 20, ""},
        OptionsCase{"SlowestPace", {"--pace", "1"}, nullptr, 1, ""},
        OptionsCase{"FastestPace", {"--pace", "100000"}, nullptr, 100000, ""},
        OptionsCase{"LeadingZeros", {"--pace", "0020"}, nullptr, 20, ""},
        OptionsCase{"Unlimited", {"--pace", "unlimited"}, nullptr, kPaceUnlimited, ""},
        OptionsCase{"TheLastPaceCounts", {"--pace", "5", "--pace=7"}, nullptr, 7, ""},
        OptionsCase{"Variable", {}, "250", 250, ""},
        OptionsCase{"TheCommandLineOverridesTheVariable", {"--pace", "3"}, "250", 3, ""},
        // A bad variable is never read where the command line sets the pace.
        OptionsCase{"TheCommandLineOverridesABadVariable", {"--pace", "3"}, "fast", 3, ""},
        OptionsCase{"UnlimitedOverridesTheVariable", {"--pace", "unlimited"}, "250", kPaceUnlimited, ""},
        OptionsCase{"EmptyVariableIsNotSet", {}, "", kPaceUnlimited, ""},
        // Arguments the program does not read stay, in order, with one blank between them.
        OptionsCase{"OtherArgumentsStay",
                    {"first", "--pace", "20", "--zoom", "2", "-x", "last word"},
                    nullptr,
                    20,
                    "first --zoom 2 -x last word"},
        OptionsCase{"OptionsAreWholeArguments",
                    {"--pacer", "--help-me", "-pace", "--PACE", "--scaled", "-scale"},
                    nullptr,
                    kPaceUnlimited,
                    "--pacer --help-me -pace --PACE --scaled -scale"},
        OptionsCase{"ScaleAsTwoArguments", {"--scale", "2"}, nullptr, kPaceUnlimited, "", false, false, 2},
        OptionsCase{"ScaleWithEquals", {"--scale=3"}, nullptr, kPaceUnlimited, "", false, false, 3},
        OptionsCase{"SmallestScale", {"--scale", "1"}, nullptr, kPaceUnlimited, "", false, false, 1},
        OptionsCase{"LargestScale", {"--scale", "8"}, nullptr, kPaceUnlimited, "", false, false, 8},
        OptionsCase{"ScaleBesidePace", {"--scale", "2", "x", "--pace=5"}, nullptr, 5, "x", false, false, 2},
        OptionsCase{"ScaleVariable", {}, nullptr, kPaceUnlimited, "", false, false, 4, "4"},
        OptionsCase{"TheCommandLineOverridesTheScaleVariable", {"--scale", "2"}, "7", 7, "", false, false, 2, "big"},
        OptionsCase{"EmptyScaleVariableIsNotSet", {}, nullptr, kPaceUnlimited, "", false, false, kDesktopScale, ""},
        OptionsCase{"Help", {"--help", "--pace", "9"}, nullptr, 9, "", true},
        OptionsCase{"Version", {"x", "--version"}, nullptr, kPaceUnlimited, "x", false, true},
        OptionsCase{"HelpAndVersion", {"--version", "--help"}, nullptr, kPaceUnlimited, "", true, true}),
    [](const ::testing::TestParamInfo<OptionsCase>& options) { return std::string(options.param.name); });

// A row that must fail, with the exact message expected. The variables follow the same rule as in
// OptionsCase: null means not set.
struct BadValue {
  const char* name;
  std::vector<std::string> arguments;
  const char* paceVariable;
  std::string error;
  const char* scaleVariable = nullptr;
};

class BadValues : public ::testing::TestWithParam<BadValue> {};

// The whole message is compared, so a change of wording, range or quoting in the program has to be
// made here as well. What the other fields hold after an error is left unchecked.
TEST_P(BadValues, AreNamedInOneLineWithTheRange) {
  const BadValue& bad = GetParam();
  EXPECT_EQ(CommandLine_Read(bad.arguments, {bad.paceVariable, bad.scaleVariable}).error, bad.error);
}

// Both ranges begin with a blank because they are joined straight onto the name of the option or
// variable at fault.
constexpr const char* kRange = " must be 1 to 100000 (passes a second) or unlimited";
constexpr const char* kScaleRange = " must be 1 to 8 (each pixel shown as N x N)";

// Each message is the source, the range and what was given: "--pace 0" yields the name "--pace",
// kRange, then the rejected text in quotes. The text is quoted as typed, which is why the blank in
// " 20" shows. An option with nothing after it says "and has no value", whereas "--pace=" has an
// empty value and is quoted as such. BeyondAnyWord is larger than 64 bits can hold, so it must be
// refused rather than wrapped into the range. ScaleBeforePace shows that position decides which
// error is told.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, BadValues,
    ::testing::Values(
        BadValue{"Zero", {"--pace", "0"}, nullptr, std::string("dispatch-board: --pace") + kRange + ", not \"0\""},
        BadValue{
            "Negative", {"--pace", "-5"}, nullptr, std::string("dispatch-board: --pace") + kRange + ", not \"-5\""},
        BadValue{
            "NotANumber", {"--pace=fast"}, nullptr, std::string("dispatch-board: --pace") + kRange + ", not \"fast\""},
        BadValue{"AboveTheRange",
                 {"--pace", "100001"},
                 nullptr,
                 std::string("dispatch-board: --pace") + kRange + ", not \"100001\""},
        BadValue{"BeyondAnyWord",
                 {"--pace", "99999999999999999999"},
                 nullptr,
                 std::string("dispatch-board: --pace") + kRange + ", not \"99999999999999999999\""},
        BadValue{
            "Fraction", {"--pace", "2.5"}, nullptr, std::string("dispatch-board: --pace") + kRange + ", not \"2.5\""},
        BadValue{
            "Signed", {"--pace", "+20"}, nullptr, std::string("dispatch-board: --pace") + kRange + ", not \"+20\""},
        BadValue{
            "Blanks", {"--pace", " 20"}, nullptr, std::string("dispatch-board: --pace") + kRange + ", not \" 20\""},
        BadValue{"TrailingLetters",
                 {"--pace", "20x"},
                 nullptr,
                 std::string("dispatch-board: --pace") + kRange + ", not \"20x\""},
        BadValue{"Empty", {"--pace="}, nullptr, std::string("dispatch-board: --pace") + kRange + ", not \"\""},
        BadValue{
            "Missing", {"x", "--pace"}, nullptr, std::string("dispatch-board: --pace") + kRange + ", and has no value"},
        // The next argument is the value, whatever it is.
        BadValue{"AnOptionAsTheValue",
                 {"--pace", "--help"},
                 nullptr,
                 std::string("dispatch-board: --pace") + kRange + ", not \"--help\""},
        BadValue{"Variable", {}, "0", std::string("dispatch-board: DISPATCH_PACE") + kRange + ", not \"0\""},
        // The first bad value is the one told, and a good one after it does not mend it.
        BadValue{"TheFirstOfTwo",
                 {"--pace", "0", "--pace", "x"},
                 nullptr,
                 std::string("dispatch-board: --pace") + kRange + ", not \"0\""},
        BadValue{"BeforeAGoodOne",
                 {"--pace", "0", "--pace", "20"},
                 nullptr,
                 std::string("dispatch-board: --pace") + kRange + ", not \"0\""},
        BadValue{"ScaleZero",
                 {"--scale", "0"},
                 nullptr,
                 std::string("dispatch-board: --scale") + kScaleRange + ", not \"0\""},
        BadValue{"ScaleAboveTheRange",
                 {"--scale=9"},
                 nullptr,
                 std::string("dispatch-board: --scale") + kScaleRange + ", not \"9\""},
        BadValue{"ScaleFraction",
                 {"--scale", "1.5"},
                 nullptr,
                 std::string("dispatch-board: --scale") + kScaleRange + ", not \"1.5\""},
        BadValue{"ScaleMissing",
                 {"--scale"},
                 nullptr,
                 std::string("dispatch-board: --scale") + kScaleRange + ", and has no value"},
        BadValue{"ScaleVariable",
                 {},
                 nullptr,
                 std::string("dispatch-board: DISPATCH_SCALE") + kScaleRange + ", not \"-2\"",
                 "-2"},
        // A bad pace and a bad scale: the first on the command line is told.
        BadValue{"ScaleBeforePace",
                 {"--scale", "10", "--pace", "0"},
                 nullptr,
                 std::string("dispatch-board: --scale") + kScaleRange + ", not \"10\""}),
    [](const ::testing::TestParamInfo<BadValue>& bad) { return std::string(bad.param.name); });

// Holds the help to a terminal of 80 columns and 24 lines, and checks that it mentions each
// option, variable and key it should.
TEST(CommandLine, HelpFitsOneScreen) {
  const std::string help = CommandLine_HelpText();
  int lines = 0;
  size_t lineStart = 0;
  // Each turn measures one line, from lineStart up to its line break. For "ab\ncd\n" the breaks
  // are at 2 and 5, lineStart moves to 3 and then 6, and two lines are counted.
  for (size_t end = help.find('\n'); end != std::string::npos; end = help.find('\n', lineStart)) {
    EXPECT_LE(end - lineStart, 80u) << help.substr(lineStart, end - lineStart);
    lineStart = end + 1;
    ++lines;
  }
  // After the last break lineStart is one past it, which equals the size only if no text follows.
  // Without this check an unfinished last line would escape both the width check and the count.
  EXPECT_EQ(lineStart, help.size()) << "the text ends with a line break";
  EXPECT_LE(lines, 24);
  // The blanks around 64, the exit status for a bad value, make it match only as a number standing
  // alone, not as part of a longer one.
  for (const char* named :
       {"--pace", "--scale", "--help", "--version", "DISPATCH_PACE", "DISPATCH_SCALE", "Alt+Enter", "Break", " 64 "}) {
    EXPECT_NE(help.find(named), std::string::npos) << named;
  }
}

// Start-up's step sets the pace and leaves the other arguments to commandLine.
TEST(CommandLine, TakenAtStartUpSetThePaceAndCommandLine) {
  // The step writes to the globals passPace and commandLine, so the test begins with a reset of
  // the runtime.
  TestRuntime_Reset();
  // The casts only satisfy the char* type of argv; these are string literals, so the code under
  // test must not write to them.
  char* argv[] = {const_cast<char*>("board"), const_cast<char*>("--pace"), const_cast<char*>("20"),
                  const_cast<char*>("left")};
  // The count of 4 includes the program's name, which must not turn up in commandLine.
  CommandLine_Take(4, argv);
  EXPECT_EQ(passPace.load(), 20u);
  EXPECT_EQ(commandLine, "left");
  // With a count of 1 only the program's name is read, although the array still holds the rest.
  // Both globals must return to their defaults, which shows that each call sets them afresh
  // instead of keeping 20 and "left".
  CommandLine_Take(1, argv);
  EXPECT_EQ(passPace.load(), kPaceUnlimited);
  EXPECT_EQ(commandLine, "");
}

// A bad value ends the start-up step, before anything else could start.
TEST(CommandLineDeathTest, BadValueEndsTheStartWithItsLineAndStatus64) {
  // In this style the child runs the test program anew up to the statement under test, instead of
  // going on from a fork of the running process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The option is the last argument, so there is nothing to take as its value.
  char* missing[] = {const_cast<char*>("board"), const_cast<char*>("--pace")};
  // The expected text is a regular expression searched for in the child's standard error, hence
  // the escaped parentheses. The exit status has to match too.
  EXPECT_EXIT(CommandLine_Take(2, missing), ::testing::ExitedWithCode(64),
              "dispatch-board: --pace must be 1 to 100000 \\(passes a second\\) or unlimited, and has no value");
  char* zero[] = {const_cast<char*>("board"), const_cast<char*>("--pace"), const_cast<char*>("0")};
  EXPECT_EXIT(CommandLine_Take(3, zero), ::testing::ExitedWithCode(64), "--pace must be 1 to 100000");
  // The variable is set inside the statement, so only the child has it and the later cases do not.
  // The count of 1 hides the array's "--pace 0", so the error can come only from the variable, and
  // the message must name DISPATCH_PACE.
  EXPECT_EXIT(
      {
        TestEnvironment_Set("DISPATCH_PACE", "-1");
        CommandLine_Take(1, zero);
      },
      ::testing::ExitedWithCode(64), "dispatch-board: DISPATCH_PACE must be 1 to 100000");
  char* scale[] = {const_cast<char*>("board"), const_cast<char*>("--scale"), const_cast<char*>("9")};
  // Nine is the first value above the range, and the message must quote it.
  EXPECT_EXIT(CommandLine_Take(3, scale), ::testing::ExitedWithCode(64),
              "dispatch-board: --scale must be 1 to 8 \\(each pixel shown as N x N\\), not \"9\"");
  // Again a count of 1 keeps "--scale 9" out of the reading, so DISPATCH_SCALE is what must be
  // named.
  EXPECT_EXIT(
      {
        TestEnvironment_Set("DISPATCH_SCALE", "x");
        CommandLine_Take(1, scale);
      },
      ::testing::ExitedWithCode(64), "dispatch-board: DISPATCH_SCALE must be 1 to 8");
}

}  // namespace
