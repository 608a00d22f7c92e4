// A program under test, run with its standard output and error captured.
#include "platform/child_process.h"
#include "platform/xserver_harness.h"

namespace xharness {

// Spawns a child process whose standard output and error go to two capture files, and forwards the
// questions about it to the child or to those files. The constructor makes the files first,
// because the spawn request needs their descriptors. It also fills process, which nothing here
// empties again, so the methods use it without a check.
struct ProgramRun::State {
  detail::CaptureFile standardOutput;
  detail::CaptureFile standardError;
  std::optional<detail::ChildProcess> process;
};

ProgramRun::ProgramRun(const std::string& executable, const std::vector<std::string>& arguments,
                       const std::vector<std::string>& environment, const std::string& workingFolder)
    : state(std::make_unique<State>()) {
  state->process.emplace(detail::SpawnRequest{executable, arguments, environment, workingFolder,
                                              state->standardOutput.descriptor(),
                                              state->standardError.descriptor(), -1});
}

// Defined where State is complete, as std::unique_ptr needs to delete it. Members go in reverse
// order, so process is destroyed before the capture files.
ProgramRun::~ProgramRun() = default;

int ProgramRun::pid() const { return state->process->pid(); }

bool ProgramRun::isRunning() { return state->process->running(); }

std::optional<int> ProgramRun::waitExit(Milliseconds timeout) { return state->process->wait(timeout); }

bool ProgramRun::endedBySignal() const { return state->process->signalled(); }

void ProgramRun::kill() { state->process->killAndReap(); }

std::string ProgramRun::stdoutText() const { return state->standardOutput.text(); }

std::string ProgramRun::stderrText() const { return state->standardError.text(); }

}  // namespace xharness
