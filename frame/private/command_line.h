// The options that the program reads from its command line and its environment, and its answers to
// --help and --version. Every other argument is left alone, for commandLine.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frame/pace.h"
#include "screen/display.h"

// The environment variables that set the pace and the window's scale where the command line does not.
constexpr const char* kPaceVariable = "DISPATCH_PACE";
constexpr const char* kScaleVariable = "DISPATCH_SCALE";

// The values of those variables, nullptr where one is not set.
struct OptionVariables {
  const char* pace = nullptr;
  const char* scale = nullptr;
};

struct CommandLineOptions {
  uint32_t pace = kPaceUnlimited;
  int scale = kDesktopScale;  // the window's picture scale, 1 to 8, or the desktop's
  bool help = false;
  bool version = false;
  // The arguments that were not read, joined with one blank between neighbours.
  std::string otherArguments;
  // One line naming the option whose value is bad, with the values it takes; empty when none is.
  std::string error;
};

// arguments: those after the program's name. "--pace N" and "--pace=N" set the pace, "--scale N" and
// "--scale=N" the window's scale; the last one given counts, and an option's variable counts only
// without it.
CommandLineOptions CommandLine_Read(const std::vector<std::string>& arguments, const OptionVariables& variables);

// Start-up's step: reads the options of the arguments after argv[0] and of DISPATCH_PACE and
// DISPATCH_SCALE, sets the pace, the window's scale and commandLine. A bad value ends the program with its line and
// status 64, --help and
// --version with their text and status 0, before anything else has started.
void CommandLine_Take(int argc, char** argv);

// The options, the keys and the exit statuses, in at most 24 lines of at most 80 columns.
std::string CommandLine_HelpText();
// The program's name and version, and its licence.
std::string CommandLine_VersionText();
