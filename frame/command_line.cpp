// The command line's options, --pace (or DISPATCH_PACE), --scale (or DISPATCH_SCALE), --help and
// --version, and the texts that answer the last two.
#include "frame/private/command_line.h"

#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>

#include "frame/program.h"
#include "platform/platform.h"

namespace {

// A bad option value (EX_USAGE of the BSD exit codes), which no other end uses.
constexpr int kBadOptionStatus = 64;
constexpr const char* kAnswerCaption = "Dispatch board";

constexpr std::string_view kUnlimitedPace = "unlimited";

// A whole number in decimal digits alone from minimum to maximum; false for anything else.
bool ReadWholeNumber(std::string_view value, uint32_t minimum, uint32_t maximum, uint32_t& number) {
  if (value.empty()) return false;
  uint32_t read = 0;
  for (const char digit : value) {
    if (digit < '0' || digit > '9') return false;
    read = read * 10 + static_cast<uint32_t>(digit - '0');
    if (read > maximum) return false;  // stops before the number could overflow
  }
  if (read < minimum) return false;
  number = read;
  return true;
}

// A pace is a number of passes a second, or "unlimited".
bool ReadPace(std::string_view value, CommandLineOptions& options) {
  if (value == kUnlimitedPace) {
    options.pace = kPaceUnlimited;
    return true;
  }
  return ReadWholeNumber(value, kPaceMinimum, kPaceMaximum, options.pace);
}

bool ReadScale(std::string_view value, CommandLineOptions& options) {
  uint32_t scale = 0;
  if (!ReadWholeNumber(value, kPictureScaleMin, kPictureScaleMax, scale)) return false;
  options.scale = static_cast<int>(scale);
  return true;
}

// An option with a value: its name, the variable that sets it where the command line does not (by its
// name and its place among the variables' values), how its value is read, and what a bad value's line
// says it must be.
struct ValueOption {
  std::string_view name;
  const char* variableName;
  const char* OptionVariables::*variable;
  bool (*read)(std::string_view value, CommandLineOptions& options);
  std::string range;
};

const ValueOption kValueOptions[] = {
    {"--pace", kPaceVariable, &OptionVariables::pace, ReadPace,
     " must be " + std::to_string(kPaceMinimum) + " to " + std::to_string(kPaceMaximum) +
         " (passes a second) or unlimited"},
    {"--scale", kScaleVariable, &OptionVariables::scale, ReadScale,
     " must be " + std::to_string(kPictureScaleMin) + " to " + std::to_string(kPictureScaleMax) +
         " (each pixel shown as N x N)"},
};

std::string RangeLine(std::string_view name, const ValueOption& option) {
  return "dispatch-board: " + std::string(name) + option.range;
}

// The first bad value is the one reported.
void TakeValue(CommandLineOptions& options, std::string_view name, const ValueOption& option, std::string_view value) {
  if (!option.read(value, options) && options.error.empty()) {
    options.error = RangeLine(name, option) + ", not \"" + std::string(value) + "\"";
  }
}

// The option that argument names, alone ("--pace") or with its value ("--pace=20"); nullptr for none.
const ValueOption* ValueOptionOf(std::string_view argument, bool& withValue) {
  for (const ValueOption& option : kValueOptions) {
    withValue = argument.size() > option.name.size() && argument.starts_with(option.name) &&
                argument[option.name.size()] == '=';
    if (argument == option.name || withValue) return &option;
  }
  return nullptr;
}

void KeepOther(CommandLineOptions& options, const std::string& argument) {
  if (!options.otherArguments.empty()) options.otherArguments += ' ';
  options.otherArguments += argument;
}

}  // namespace

CommandLineOptions CommandLine_Read(const std::vector<std::string>& arguments, const OptionVariables& variables) {
  CommandLineOptions options;
  bool given[std::size(kValueOptions)] = {};
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    bool withValue = false;
    if (argument == "--help") {
      options.help = true;
    } else if (argument == "--version") {
      options.version = true;
    } else if (const ValueOption* option = ValueOptionOf(argument, withValue); option != nullptr) {
      given[option - kValueOptions] = true;
      if (withValue) {
        TakeValue(options, option->name, *option, std::string_view(argument).substr(option->name.size() + 1));
      } else if (i + 1 < arguments.size()) {
        TakeValue(options, option->name, *option, arguments[++i]);
      } else if (options.error.empty()) {
        options.error = RangeLine(option->name, *option) + ", and has no value";
      }
    } else {
      KeepOther(options, argument);
    }
  }
  // An empty variable counts as not set, as a shell's "DISPATCH_PACE= dispatch-board" means.
  for (size_t i = 0; i < std::size(kValueOptions); ++i) {
    const ValueOption& option = kValueOptions[i];
    const char* value = variables.*option.variable;
    if (!given[i] && value != nullptr && *value != '\0') TakeValue(options, option.variableName, option, value);
  }
  return options;
}

void CommandLine_Take(int argc, char** argv) {
  const std::vector<std::string> arguments =
      argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
  const CommandLineOptions options =
      CommandLine_Read(arguments, {std::getenv(kPaceVariable), std::getenv(kScaleVariable)});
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
  Display_SetWindowScale(options.scale);
}

std::string CommandLine_HelpText() {
  return "Usage: dispatch-board [--pace N] [--scale N] [--help] [--version]\n"
         "A dispatch board for the emergency units of a small town.\n"
         "\n"
         "  --pace N    run N passes of the board a second, 1 to 100000, or unlimited:\n"
         "              as fast as the processor allows, the default. The clock counts\n"
         "              five passes a minute, so at 20 it shows 4 minutes a second.\n"
         "              DISPATCH_PACE=N in the environment sets it where --pace does not.\n"
         "  --scale N   show each pixel of the board as N x N in the window, 1 to 8;\n"
         "              the desktop's scale by default. DISPATCH_SCALE=N sets it too.\n"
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
