// What the measurements print of a paced board: how near its clock keeps to the pace, and how little
// processor time it takes, beside the unlimited board of the same run.
#pragma once

#include <optional>
#include <string>

#include "support/board_clock.h"

namespace perf {

// The two paces measured, each against its budget of accuracy (a fraction).
constexpr unsigned kSlowPace = 20;
constexpr double kSlowPaceTolerance = 0.01;
constexpr unsigned kFastPace = 1000;
constexpr double kFastPaceTolerance = 0.02;
// The program thread's share of a core at the slow pace, and what the whole process may take beyond the
// unlimited board's threads other than its program thread.
constexpr double kPacedProgramThreadBudgetPercent = 0.2;
constexpr double kPacedProcessAllowancePercent = 0.5;

// One line: the passes a second the clock ran at over the reading, its error against pace and the
// reading's own uncertainty, and whether that meets tolerance. A reading that failed says so.
void ReportPaceAccuracy(unsigned pace, double tolerance, const std::optional<board_clock::PaceReading>& reading,
                        const std::string& failure);

// The program thread's and the whole process's shares of a core at the slow pace, against their budgets.
void ReportPacedProcessor(double programThreadPercent, double processPercent, double unlimitedOutsideProgramPercent,
                          double seconds);

}  // namespace perf
