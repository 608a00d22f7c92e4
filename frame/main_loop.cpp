// The main thread's loop: present the screen on one pass, take the window's events on the next.
#include <SDL/SDL.h>

#include "frame/process_exit.h"
#include "frame/program.h"
#include "frame/shared_flags.h"
#include "input/keys.h"
#include "screen/display.h"

namespace {

// Every pass sleeps 15 ms and then 1 ms before its work, so it lasts at least 16 ms.
constexpr uint32_t kPassSleepMs = 15;
constexpr uint32_t kPassSecondSleepMs = 1;

void HandleWaitingEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    switch (event.type) {
      case SDL_KEYDOWN:
        Keys_OnKeyDownEvent(event.key.keysym.sym, event.key.keysym.unicode);
        break;
      case SDL_KEYUP:
        Keys_OnKeyUpEvent(event.key.keysym.sym);
        break;
      case SDL_QUIT:
        Program_Shutdown();  // the events behind it stay unread
      default:
        break;
    }
  }
}

}  // namespace

void Program_MainLoop() {
  bool presentPass = false;
  for (;;) {
    SDL_Delay(kPassSleepMs);
    SDL_Delay(kPassSecondSleepMs);
    Program_ParkIfWorkerExits();
    if (endRequested.load() != 0) Program_Shutdown();
    presentPass = !presentPass;
    if (presentPass) {
      if (autoDisplay.load() != 0) Display_Present();
      continue;
    }
    Keys_UpdateRepeat();
    Keys_SyncLockStates();
    HandleWaitingEvents();
  }
}
