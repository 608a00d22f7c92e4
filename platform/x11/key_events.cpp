// Key presses in SDL 1.2's queue of X events before SDL reads them: those that its input method would keep.
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <array>
#include <vector>

#include "platform/platform.h"
#include "platform/x11/x11_sdl_window.h"

namespace {

// The keys whose characters end a line, an entry or a field: typed right after a dead key, the input
// method takes each for the end of the dead key's sequence and keeps it from SDL. SDL 1.2 over SDL 2
// hands them on itself.
constexpr std::array<KeySym, 4> kEndingKeys{XK_BackSpace, XK_Tab, XK_Return, XK_Escape};

struct EndingKeyCodes {
  std::array<KeyCode, kEndingKeys.size()> codes{};
  bool found = false;
};

bool IsEndingKeyPress(const XEvent& event, const EndingKeyCodes& keys) {
  if (event.type != KeyPress || event.xkey.send_event) return false;
  for (const KeyCode code : keys.codes) {
    if (code != 0 && event.xkey.keycode == code) return true;
  }
  return false;
}

// Looks at every queued event and takes none; it calls nothing of Xlib, which holds the queue meanwhile.
Bool NoteEndingKey(Display* /*display*/, XEvent* event, XPointer argument) {
  auto* keys = reinterpret_cast<EndingKeyCodes*>(argument);
  keys->found = keys->found || IsEndingKeyPress(*event, *keys);
  return False;
}

}  // namespace

// Each such press is queued twice. The first ends a dead key's sequence where one is open and is kept;
// the second then reaches SDL. Where none is open, the first reaches SDL and SDL drops the second as the
// press of a key already down.
void Platform_PrepareKeyEvents() {
  Display* display = X11_Sdl12Display();
  if (display == nullptr || XEventsQueued(display, QueuedAfterReading) == 0) return;
  EndingKeyCodes keys;
  for (size_t i = 0; i < kEndingKeys.size(); ++i) keys.codes[i] = XKeysymToKeycode(display, kEndingKeys[i]);
  XEvent unused;
  XCheckIfEvent(display, &unused, NoteEndingKey, reinterpret_cast<XPointer>(&keys));
  if (!keys.found) return;
  std::vector<XEvent> events(static_cast<size_t>(XEventsQueued(display, QueuedAlready)));
  for (XEvent& event : events) XNextEvent(display, &event);
  for (auto event = events.rbegin(); event != events.rend(); ++event) {
    XPutBackEvent(display, &*event);  // each goes back in front of those after it
    if (IsEndingKeyPress(*event, keys)) XPutBackEvent(display, &*event);
  }
}
