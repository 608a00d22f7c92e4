// Xlib errors on the platform's own connections: tolerated there, passed on for every other connection.
#include "platform/x11/x11_errors.h"

#include <array>
#include <atomic>
#include <mutex>

namespace {

// The key-state connection and up to a few dialogs open at once (a question box and a critical notice).
std::array<std::atomic<Display*>, 4> toleratedDisplays{};
std::once_flag handlerInstalled;
// Whatever handled errors before (SDL's handler, or Xlib's default); written once, before any use.
XErrorHandler previousHandler = nullptr;

int handleError(Display* display, XErrorEvent* event) {
  for (const std::atomic<Display*>& tolerated : toleratedDisplays) {
    if (tolerated.load() == display) return 0;
  }
  return previousHandler != nullptr ? previousHandler(display, event) : 0;
}

}  // namespace

void X11_TolerateErrors(Display* display) {
  std::call_once(handlerInstalled, [] { previousHandler = XSetErrorHandler(handleError); });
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
