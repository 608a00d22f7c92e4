// A program under test, run with its standard output and error captured.
#include <cstdlib>

#include "harness/child_process.h"
#include "harness/xserver_harness.h"

namespace xharness {
namespace {

// A sanitizer build of the program would end with status 1 over memory that libX11 and SDL keep to the
// end; the test's own LSAN_OPTIONS, when it sets any, win.
std::vector<std::string> withLeakSuppressions(const std::vector<std::string>& environment) {
  bool given = std::getenv("LSAN_OPTIONS") != nullptr;
  for (const std::string& entry : environment) given = given || entry.rfind("LSAN_OPTIONS", 0) == 0;
  std::vector<std::string> entries;
  if (!given) entries.emplace_back("LSAN_OPTIONS=suppressions=" XHARNESS_LEAK_SUPPRESSIONS);
  entries.insert(entries.end(), environment.begin(), environment.end());
  return entries;
}

}  // namespace

struct ProgramRun::State {
  detail::CaptureFile standardOutput;
  detail::CaptureFile standardError;
  std::optional<detail::ChildProcess> process;
};

ProgramRun::ProgramRun(const std::string& executable, const std::vector<std::string>& arguments,
                       const std::vector<std::string>& environment, const std::string& workingFolder)
    : state(std::make_unique<State>()) {
  state->process.emplace(detail::SpawnRequest{executable, arguments, withLeakSuppressions(environment), workingFolder,
                                              state->standardOutput.descriptor(), state->standardError.descriptor(),
                                              -1});
}

ProgramRun::~ProgramRun() = default;

int ProgramRun::pid() const { return state->process->pid(); }

bool ProgramRun::isRunning() { return state->process->running(); }

std::optional<int> ProgramRun::waitExit(Milliseconds timeout) { return state->process->wait(timeout); }

bool ProgramRun::endedBySignal() const { return state->process->signalled(); }

void ProgramRun::kill() { state->process->killAndReap(); }

std::string ProgramRun::stdoutText() const { return state->standardOutput.text(); }

std::string ProgramRun::stderrText() const { return state->standardError.text(); }

}  // namespace xharness
