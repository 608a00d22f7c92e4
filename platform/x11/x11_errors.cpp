// Xlib errors on the platform's own connections: tolerated there, passed on for every other connection.
#include "platform/x11/x11_errors.h"

#include <array>
#include <atomic>
#include <mutex>

namespace {

// The key-state connection and up to a few dialogs open at once (a question box and a critical notice).
std::array<std::atomic<Display*>, 4> toleratedDisplays{};
std::once_flag handlerInstalled;
// Whatever handled errors before (SDL's handlers, or Xlib's defaults); written once, before any use.
XErrorHandler previousHandler = nullptr;
XIOErrorHandler previousIoHandler = nullptr;

bool isTolerated(Display* display) {
  for (const std::atomic<Display*>& tolerated : toleratedDisplays) {
    if (tolerated.load() == display) return true;
  }
  return false;
}

int handleError(Display* display, XErrorEvent* event) {
  if (isTolerated(display)) return 0;
  return previousHandler != nullptr ? previousHandler(display, event) : 0;
}

// A lost connection of the platform's own ends quietly here; what happens next is up to the exit
// handler of that connection (Xlib's own ends the process).
int handleIoError(Display* display) {
  if (isTolerated(display)) return 0;
  return previousIoHandler != nullptr ? previousIoHandler(display) : 0;
}

}  // namespace

void X11_TolerateErrors(Display* display) {
  std::call_once(handlerInstalled, [] {
    previousHandler = XSetErrorHandler(handleError);
    previousIoHandler = XSetIOErrorHandler(handleIoError);
  });
  for (std::atomic<Display*>& slot : toleratedDisplays) {
    Display* empty = nullptr;
    if (slot.compare_exchange_strong(empty, display)) return;
  }
}

void X11_ForgetDisplay(Display* display) {
  for (std::atomic<Display*>& slot : toleratedDisplays) {
    Display* expected = display;
    slot.compare_exchange_strong(expected, nullptr);
  }
}
