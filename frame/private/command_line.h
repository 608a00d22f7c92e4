// The options that the program reads from its command line and its environment, and its answers to
// --help and --version. Every other argument is left alone, for commandLine.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frame/pace.h"

// The environment variable that sets the pace where the command line does not.
constexpr const char* kPaceVariable = "DISPATCH_PACE";

struct CommandLineOptions {
  uint32_t pace = kPaceUnlimited;
  bool help = false;
  bool version = false;
  // The arguments that were not read, joined with one blank between neighbours.
  std::string otherArguments;
  // One line naming the option whose value is bad, with the values it takes; empty when none is.
  std::string error;
};

// arguments: those after the program's name. paceVariable: the value of DISPATCH_PACE, nullptr where
// it is not set. "--pace N" and "--pace=N" set the pace; the last one given counts, and the variable
// counts only without one.
CommandLineOptions CommandLine_Read(const std::vector<std::string>& arguments, const char* paceVariable);

// Start-up's step: reads the options of the arguments after argv[0] and of DISPATCH_PACE, sets the
// pace and commandLine. A bad value ends the program with its line and status 64, --help and
// --version with their text and status 0, before anything else has started.
void CommandLine_Take(int argc, char** argv);

// The options, the keys and the exit statuses, in at most 24 lines of at most 80 columns.
std::string CommandLine_HelpText();
// The program's name and version, and its licence.
std::string CommandLine_VersionText();
