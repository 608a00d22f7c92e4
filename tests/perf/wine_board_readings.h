// The Windows executable of the board under Wine, measured beside the native board of the same run: how
// near its clock keeps to the slow and the fast pace.
#pragma once

#include <string>

namespace wine {

// Runs the executable at both paces at once, each in a Wine prefix and an Xvfb of its own, and prints
// the figures.
void ReportPacedBoard(const std::string& executable);

}  // namespace wine
