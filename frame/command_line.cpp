// The command line's options, --pace (or DISPATCH_PACE), --help and --version, and the texts that
// answer the last two.
#include "frame/private/command_line.h"

#include <cstdlib>
#include <string_view>

#include "frame/program.h"
#include "platform/platform.h"

namespace {

// A bad option value (EX_USAGE of the BSD exit codes), which no other end uses.
constexpr int kBadOptionStatus = 64;
constexpr const char* kAnswerCaption = "Dispatch board";

constexpr std::string_view kPaceOption = "--pace";
constexpr std::string_view kPaceOptionWithValue = "--pace=";
constexpr std::string_view kUnlimitedPace = "unlimited";

// A pace is written in decimal digits alone, or as "unlimited"; false for anything else.
bool ReadPace(std::string_view value, uint32_t& pace) {
  if (value == kUnlimitedPace) {
    pace = kPaceUnlimited;
    return true;
  }
  if (value.empty()) return false;
  uint32_t number = 0;
  for (const char digit : value) {
    if (digit < '0' || digit > '9') return false;
    number = number * 10 + static_cast<uint32_t>(digit - '0');
    if (number > kPaceMaximum) return false;  // stops before the number could overflow
  }
  if (number < kPaceMinimum) return false;
  pace = number;
  return true;
}

std::string PaceRange(std::string_view name) {
  return "dispatch-board: " + std::string(name) + " must be " + std::to_string(kPaceMinimum) + " to " +
         std::to_string(kPaceMaximum) + " (passes a second) or unlimited";
}

// The first bad value is the one reported.
void TakePace(CommandLineOptions& options, std::string_view name, std::string_view value) {
  if (!ReadPace(value, options.pace) && options.error.empty()) {
    options.error = PaceRange(name) + ", not \"" + std::string(value) + "\"";
  }
}

void KeepOther(CommandLineOptions& options, const std::string& argument) {
  if (!options.otherArguments.empty()) options.otherArguments += ' ';
  options.otherArguments += argument;
}

}  // namespace

CommandLineOptions CommandLine_Read(const std::vector<std::string>& arguments, const char* paceVariable) {
  CommandLineOptions options;
  bool paceGiven = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--help") {
      options.help = true;
    } else if (argument == "--version") {
      options.version = true;
    } else if (argument == kPaceOption) {
      paceGiven = true;
      if (i + 1 < arguments.size()) {
        TakePace(options, kPaceOption, arguments[++i]);
      } else if (options.error.empty()) {
        options.error = PaceRange(kPaceOption) + ", and has no value";
      }
    } else if (argument.starts_with(kPaceOptionWithValue)) {
      paceGiven = true;
      TakePace(options, kPaceOption, std::string_view(argument).substr(kPaceOptionWithValue.size()));
    } else {
      KeepOther(options, argument);
    }
  }
  // An empty variable counts as not set, as a shell's "DISPATCH_PACE= dispatch-board" means.
  if (!paceGiven && paceVariable != nullptr && *paceVariable != '\0') TakePace(options, kPaceVariable, paceVariable);
  return options;
}

void CommandLine_Take(int argc, char** argv) {
  const std::vector<std::string> arguments =
      argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
  const CommandLineOptions options = CommandLine_Read(arguments, std::getenv(kPaceVariable));
  if (!options.error.empty()) {
    Platform_AnswerCommandLine(kAnswerCaption, options.error + "\n", true);
    std::exit(kBadOptionStatus);
  }
  if (options.help || options.version) {
    Platform_AnswerCommandLine(kAnswerCaption, options.help ? CommandLine_HelpText() : CommandLine_VersionText(),
                               false);
    std::exit(0);
  }
  commandLine = options.otherArguments;
  Pace_Set(options.pace);
}

std::string CommandLine_HelpText() {
  return "Usage: dispatch-board [--pace N] [--help] [--version]\n"
         "A dispatch board for the emergency units of a small town.\n"
         "\n"
         "  --pace N    run N passes of the board a second, 1 to 100000, or unlimited:\n"
         "              as fast as the processor allows, the default. The clock counts\n"
         "              five passes a minute, so at 20 it shows 4 minutes a second.\n"
         "              DISPATCH_PACE=N in the environment sets it where --pace does not.\n"
         "  --help      show this text and end\n"
         "  --version   show the version and the licence and end\n"
         "Any other argument is ignored.\n"
         "\n"
         "Keys: 2, 4, 6, 8 move the cursor down, left, right, up by its step; 3 and 9\n"
         "  make the step smaller and larger; A to J park a unit at the cursor; K types\n"
         "  a new call, L erases one; Alt+Enter goes to full screen and back; Pause\n"
         "  holds the board until the next key; Break or Ctrl+Pause ends it.\n"
         "\n"
         "Exit status: 0 a normal end; 1 a critical error; 2 the video mode could not\n"
         "  be set; 64 a bad option; 100 SDL could not start; 7000, 601, 602 the font\n"
         "  library, the input-method strip or its support could not start (88, 89,\n"
         "  90 in a shell that keeps 8 bits).\n";
}

std::string CommandLine_VersionText() {
  return "dispatch-board " DISPATCH_VERSION
         "\n"
         "Licence: GPL-2.0-only (the code GPL-2.0-or-later, the glyph data GPL-2.0-only)\n";
}
