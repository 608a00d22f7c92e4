// Ending the process from whichever thread must end it, without racing the threads still running.
#include "frame/process_exit.h"

#include <SDL/SDL.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <thread>

#include "frame/program.h"

namespace {

constexpr uint32_t kQuietPollMs = 16;

// Written once before any other thread of the runtime exists; thread creation orders the read.
std::thread::id mainThread;

// Set by the first worker that ends the process; a second one must not call exit() as well.
std::atomic<uint32_t> workerExitRequested{0};
// Set by the main thread once it has stopped touching SDL and the runtime's state.
std::atomic<uint32_t> mainThreadQuiet{0};

[[noreturn]] void SleepForever() {
  for (;;) SDL_Delay(kQuietPollMs);
}

}  // namespace

void Program_NoteMainThread() { mainThread = std::this_thread::get_id(); }

void Program_MarkMainThreadQuiet() { mainThreadQuiet.store(1); }

void Program_ParkIfWorkerExits() {
  if (workerExitRequested.load() == 0) return;
  Program_MarkMainThreadQuiet();
  SleepForever();
}

void Program_ExitFromAnyThread(int exitStatus) {
  if (mainThread == std::thread::id()) std::exit(exitStatus);
  if (std::this_thread::get_id() == mainThread) Program_ShutdownWithStatus(exitStatus);
  if (workerExitRequested.exchange(1) != 0) SleepForever();
  while (mainThreadQuiet.load() == 0) SDL_Delay(kQuietPollMs);
  std::exit(exitStatus);
}
