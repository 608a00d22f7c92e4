// The process: start-up in its fixed order, the two worker threads, and shutdown.
#include "frame/program.h"

#include <SDL/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <new>

#include "core/process_exit.h"
#include "core/shared_words.h"
#include "core/statement_check.h"
#include "frame/private/command_line.h"
#include "frame/private/input_method.h"
#include "frame/private/thread_creation.h"
#include "frame/time_random.h"
#include "frame/window_icon.h"
#include "input/keys.h"
#include "platform/platform.h"
#include "screen/bell_tone.h"
#include "screen/display.h"
#include "screen/screen_image.h"
#include "screen/screen_mode.h"

std::string commandLine;

namespace {

// Audio is left to the first bell (screen/bell_tone.cpp), which starts it when it rings.
constexpr uint32_t kSdlInitFlags = SDL_INIT_TIMER | SDL_INIT_VIDEO | SDL_INIT_CDROM;

constexpr int kSdlInitFailedStatus = 100;
constexpr int kTtfInitFailedStatus = 7000;
constexpr int kCompositionStripFailedStatus = 601;
constexpr int kInputMethodFailedStatus = 602;
constexpr uint32_t kStopPollMs = 16;
// The timer thread yields on three passes out of four and sleeps 1 ms on the fourth.
constexpr unsigned kTimerPassesPerSleep = 4;

// Written by the main thread before the program thread exists.
ProgramBody programBody = nullptr;
// Main thread only.
SDL_Thread* programThread = nullptr;
SDL_Thread* timerThread = nullptr;

int ProgramThreadEntry(void*) {
  try {
    programBody();
    Program_End();  // a body that returns has ended: it waits for the stop like any other
  } catch (const ProgramThreadEnd&) {
  } catch (const std::bad_alloc&) {
    // An operation that names no error of its own ran out of memory (a new screen page, the table
    // of images); which one it was, this place cannot tell.
    Program_RaiseError(kOutOfMemory);
  }
  return 0;
}

int ReportThreadNotCreated() {
  std::fprintf(stderr, "Unable to create thread: %s\n", SDL_GetError());
  return kFailureExitStatus;
}

// Brings both workers to their end; they stop at their next look at stopRequested.
void StopWorkers() {
  Process_MarkMainThreadQuiet();
  stopRequested.store(1);
  eventPending.store(1);  // after stopRequested: the check that follows must see it
  uint32_t workersToFinish = 0;
  if (programThread != nullptr) {
    SDL_WaitThread(programThread, nullptr);
    programThread = nullptr;
    workersToFinish |= kProgramThreadDone;
  }
  if (timerThread != nullptr) workersToFinish |= kTimerThreadDone;
  while ((threadsDone.load() & workersToFinish) != workersToFinish) Platform_Sleep(kStopPollMs);
  if (timerThread != nullptr) {
    SDL_WaitThread(timerThread, nullptr);
    timerThread = nullptr;
  }
}

}  // namespace

int Program_Start(int argc, char** argv, ProgramBody body) {
  Platform_OpenStandardStreams();
  Process_NoteMainThread(Program_ShutdownWithStatus);
  Platform_EnterProgramFolder();
  Platform_LeaveConsole();
  CommandLine_Take(argc, argv);

  Platform_ChooseVideoDriver();
  Platform_ChoosePresentation();
  if (SDL_Init(kSdlInitFlags) < 0) {
    std::fprintf(stderr, "Unable to init SDL: %s\n", SDL_GetError());
    std::exit(kSdlInitFailedStatus);
  }
  std::atexit(SDL_Quit);
  Bell_AllowSound();
  Time_TakeOrigin();
  if (!Platform_StartFontLibrary()) std::exit(kTtfInitFailedStatus);
  std::atexit(Platform_StopFontLibrary);

  Keys_Init();
  if (!InputMethod_CreateCompositionStrip()) std::exit(kCompositionStripFailedStatus);
  if (InputMethod_Init() != 0) std::exit(kInputMethodFailedStatus);
  Display_ReadVideoModes();
  Keys_InitRepeat();
  WindowIcon_SetIconAndCaption();
  Screen_InitTables();
  Screen_SetMode(0, 0, 0, 0, 0, kArgFirst);

  programBody = body;
  // Set before the program thread can run: its first screen-mode change, a statement or two away,
  // must already wait for the display instead of replacing the screen under a presentation.
  threadsRunning.store(1);
  programThread = Program_CreateThread(ProgramThreadEntry);
  if (programThread == nullptr) return ReportThreadNotCreated();
  timerThread = Program_CreateThread(Program_TimerThread);
  if (timerThread == nullptr) {
    const int status = ReportThreadNotCreated();
    StopWorkers();  // the program thread must not outlive the return from the process entry
    return status;
  }
  Program_MainLoop();
}

void Program_Shutdown() { Program_ShutdownWithStatus(0); }

void Program_ShutdownWithStatus(int exitStatus) {
  StopWorkers();
  std::exit(exitStatus);  // stops the font library and SDL, which give the screen back
}

int Program_TimerThread(void*) {
  // No timed events exist, so the clock need not be read.
  for (unsigned pass = 1; stopRequested.load() == 0; ++pass) {
    if (pass % kTimerPassesPerSleep == 0)
      Platform_Sleep(1);
    else
      Platform_Yield();
  }
  threadsDone.fetch_or(kTimerThreadDone);
  return 0;
}
