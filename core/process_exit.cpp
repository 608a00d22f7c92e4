// Ending the process from whichever thread must end it, without racing the threads still running.
#include "core/process_exit.h"

#include <cstdint>
#include <cstdlib>
#include <thread>

#include "core/shared_words.h"
#include "platform/platform.h"

namespace {

constexpr uint32_t kQuietPollMs = 16;

// Written once before any other thread of the runtime exists; thread creation orders the reads.
std::thread::id mainThread;
MainThreadExit mainThreadExit = nullptr;

[[noreturn]] void SleepForever() {
  for (;;) Platform_Sleep(kQuietPollMs);
}

}  // namespace

void Process_NoteMainThread(MainThreadExit exitOnMainThread) {
  mainThread = std::this_thread::get_id();
  mainThreadExit = exitOnMainThread;
}

bool Process_OnMainThread() { return mainThread != std::thread::id() && std::this_thread::get_id() == mainThread; }

void Process_MarkMainThreadQuiet() { mainThreadQuiet.store(1); }

void Process_ParkIfWorkerExits() {
  if (workerExitRequested.load() == 0) return;
  Process_MarkMainThreadQuiet();
  SleepForever();
}

void Process_ExitFromAnyThread(int exitStatus) {
  if (mainThread == std::thread::id()) std::exit(exitStatus);
  if (Process_OnMainThread()) {
    mainThreadExit(exitStatus);
    std::exit(exitStatus);  // not reached: the exit noted never returns
  }
  if (workerExitRequested.exchange(1) != 0) SleepForever();
  while (mainThreadQuiet.load() == 0) Platform_Sleep(kQuietPollMs);
  std::exit(exitStatus);
}
