// The lines that report a paced board's figures against their budgets.
#include "pace_figures.h"

#include <cmath>
#include <cstdio>

namespace perf {

// Prints a paced board's figures as text lines, each judged against a budget: first how near the
// clock keeps to its pace, then how much processor time the slow pace costs. A reading that could
// not be taken arrives empty, with its reason beside it, and still gets a line. A missed budget
// changes only the printed word; the caller gets no result back.
void ReportPaceAccuracy(unsigned pace, double tolerance, const std::optional<board_clock::PaceReading>& reading,
                        const std::string& failure) {
  if (!reading) {
    std::printf("  pace %-5u clock:        not measured: %s\n", pace, failure.c_str());
    return;
  }
  const double errorPercent = (reading->passesPerSecond() / pace - 1) * 100;
  const double uncertaintyPercent = reading->uncertaintySeconds / reading->seconds * 100;
  // The uncertainty counts against the board here: 20.1 passes a second at pace 20 is +0.5 %, 0.12
  // s of uncertainty in 60 s adds 0.2 %, and 0.7 is within a tolerance of 1 %.
  const bool met = std::abs(errorPercent) + uncertaintyPercent <= tolerance * 100;
  std::printf(
      "  pace %-5u clock:        %.2f passes a second over %.1f s: %+.2f %%, the reading within %.2f %%"
      " (budget %.0f %%: %s)\n",
      pace, reading->passesPerSecond(), reading->seconds, errorPercent, uncertaintyPercent, tolerance * 100,
      met                                ? "met"
      : reading->Allows(pace, tolerance) ? "met within the reading's uncertainty"
                                         : "MISSED");
}

void ReportPacedProcessor(double programThreadPercent, double processPercent, double unlimitedOutsideProgramPercent,
                          double seconds) {
  // The budget moves with the unlimited board's own reading: 0.3 % outside its program thread
  // allows 0.8 % here.
  const double processBudget = unlimitedOutsideProgramPercent + kPacedProcessAllowancePercent;
  std::printf("  pace %-5u program thread: %.3f %% of a core over %.0f s (budget %.1f %%: %s)\n", kSlowPace,
              programThreadPercent, seconds, kPacedProgramThreadBudgetPercent,
              programThreadPercent <= kPacedProgramThreadBudgetPercent ? "met" : "MISSED");
  std::printf(
      "  pace %-5u whole process:  %.2f %% of a core, against the unlimited board's threads but its"
      " program thread, %.2f %% + %.1f %% (%s)\n",
      kSlowPace, processPercent, unlimitedOutsideProgramPercent, kPacedProcessAllowancePercent,
      processPercent <= processBudget ? "met" : "MISSED");
}

}  // namespace perf
