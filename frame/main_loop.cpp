// The main thread's loop: present the screen on one pass, take the window's events on the next.
#include <SDL/SDL.h>

#include <cstdio>

#include "core/process_exit.h"
#include "core/shared_words.h"
#include "frame/program.h"
#include "input/keys.h"
#include "platform/platform.h"
#include "screen/display.h"

namespace {

// Every pass sleeps 15 ms and then 1 ms before its work, so it lasts at least 16 ms.
constexpr uint32_t kPassSleepMs = 15;
constexpr uint32_t kPassSecondSleepMs = 1;
constexpr int kVideoModeFailedStatus = 2;

void Present() {
  const uint32_t videoModesBefore = Display_VideoModeCount();
  if (!Display_Present()) {
    std::fprintf(stderr, "Unable to set video mode: %s\n", SDL_GetError());
    Program_ShutdownWithStatus(kVideoModeFailedStatus);
  }
  // Before any event is read: SDL's releases for the keys it forgot are still alone in its queue.
  if (Display_VideoModeCount() != videoModesBefore) Keys_AfterVideoModeChange();
}

// The error report asks for the maximise from the program thread; it is carried out here because
// the window system's connection is SDL's, which only this thread may use (Xlib is not made
// thread-safe for it). The word is cleared once it is done: the report waits for that.
void CarryOutMaximise() {
  if (maximiseRequested.load() == 0) return;
  Platform_MaximiseWindow();
  maximiseRequested.store(0);
}

// A box shows on a connection of its own, which gets no input while the full-screen window holds
// the keyboard and the pointer. The grab is let go on every pass while a box is up, since SDL takes
// it again when its window gets the focus back, and taken back once the box has gone.
void FollowMessageBox(bool& grabReleased) {
  const bool shown = messageBoxShown.load() != 0;
  if (shown) {
    Platform_ReleaseInputGrab();
  } else if (grabReleased) {
    Platform_RestoreInputGrab();
  }
  grabReleased = shown;
}

void HandleWaitingEvents() {
  SDL_Event event;
  for (;;) {
    // Before every poll, since each reads the window system's events that have come in meanwhile.
    Platform_PrepareKeyEvents();
    if (SDL_PollEvent(&event) == 0) return;
    switch (event.type) {
      case SDL_KEYDOWN:
        Keys_AddReportedModifiers(static_cast<uint16_t>(event.key.keysym.mod), event.key.keysym.sym);
        Keys_OnKeyDownEvent(event.key.keysym.sym, event.key.keysym.unicode, event.key.keysym.scancode,
                            static_cast<uint16_t>(event.key.keysym.mod));
        break;
      case SDL_KEYUP: Keys_OnKeyUpEvent(event.key.keysym.sym, static_cast<uint16_t>(event.key.keysym.mod)); break;
      case SDL_QUIT: Program_Shutdown();  // the events behind it stay unread
      default: break;
    }
  }
}

}  // namespace

void Program_MainLoop() {
  bool presentPass = false;
  bool grabReleased = false;
  for (;;) {
    Platform_Sleep(kPassSleepMs);
    Platform_Sleep(kPassSecondSleepMs);
    Process_ParkIfWorkerExits();
    if (endRequested.load() != 0) Program_Shutdown();
    FollowMessageBox(grabReleased);
    CarryOutMaximise();
    presentPass = !presentPass;
    if (presentPass) {
      // Setting a video mode for full screen throws away the window system's events that SDL has
      // not read yet, so the ones waiting when a full-screen step is due are taken first.
      if (Display_FullScreenRequests() > 0) HandleWaitingEvents();
      if (autoDisplay.load() != 0) Present();
      continue;
    }
    Keys_UpdateRepeat();
    Keys_SyncLockStates();
    HandleWaitingEvents();
    Keys_ConfirmModifiers();
  }
}
