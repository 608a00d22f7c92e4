// Lock toggles, held modifier keys and the keyboard layout's levels, read from the X server on a
// connection of the platform's own; the lock toggles as the server reports their changes.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <xkbcommon/xkbcommon.h>

#include <array>
#include <mutex>

#include "platform/platform.h"
#include "platform/x11/x11_errors.h"

namespace {

constexpr size_t kKeyCount = 9;

// In the order of PlatformKey.
constexpr std::array<KeySym, kKeyCount> kKeySymbols{XK_Scroll_Lock, XK_Caps_Lock, XK_Num_Lock, XK_Shift_L, XK_Shift_R,
                                                    XK_Control_L,   XK_Control_R, XK_Alt_L,    XK_Alt_R};
constexpr std::array<const char*, 3> kIndicatorNames{"Scroll Lock", "Caps Lock", "Num Lock"};

static_assert(static_cast<size_t>(PlatformKey::RightAlt) + 1 == kKeyCount &&
              static_cast<size_t>(PlatformKey::ScrollLock) == 0 && static_cast<size_t>(PlatformKey::CapsLock) == 1 &&
              static_cast<size_t>(PlatformKey::NumLock) == 2);

bool isLockKey(PlatformKey key) { return static_cast<size_t>(key) < kIndicatorNames.size(); }

// Opened on first use and kept for the whole run; every request on it holds the lock, so callers on
// different threads never share Xlib's buffers at the same moment.
class KeyStateSource {
 public:
  KeyStateSource() {
    display = XOpenDisplay(nullptr);
    if (display == nullptr) return;
    X11_TolerateErrors(display);
    for (size_t i = 0; i < kKeyCount; ++i) keyCodes[i] = XKeysymToKeycode(display, kKeySymbols[i]);
    int opcode = 0;
    int error = 0;
    int major = XkbMajorVersion;
    int minor = XkbMinorVersion;
    if (!XkbQueryExtension(display, &opcode, &keyboardEventType, &error, &major, &minor)) return;
    hasKeyboardExtension = true;
    for (size_t i = 0; i < kIndicatorNames.size(); ++i) {
      int index = -1;
      if (XkbGetNamedIndicator(display, XInternAtom(display, kIndicatorNames[i], False), &index, nullptr, nullptr,
                               nullptr) &&
          index >= 0 && index < 32) {
        indicatorBits[i] = 1U << index;
      }
    }
    // The toggles are asked for every few milliseconds: the server tells of each change from now
    // on, so that a question is answered without waiting for it. What they are now comes after.
    XkbSelectEvents(display, XkbUseCoreKbd, XkbIndicatorStateNotifyMask, XkbIndicatorStateNotifyMask);
    if (XkbGetIndicatorState(display, XkbUseCoreKbd, &indicatorState) != Success) indicatorState = 0;
  }

  bool toggled(PlatformKey key) {
    const unsigned int bit = indicatorBits[static_cast<size_t>(key)];
    if (display == nullptr || bit == 0) return false;
    std::lock_guard<std::mutex> hold(requests);
    takeIndicatorChanges();
    return (indicatorState & bit) != 0;
  }

  bool held(PlatformKey key) {
    const KeyCode code = keyCodes[static_cast<size_t>(key)];
    if (display == nullptr || code == 0) return false;
    std::lock_guard<std::mutex> hold(requests);
    char keys[32] = {};
    XQueryKeymap(display, keys);
    return (static_cast<unsigned char>(keys[code / 8]) >> (code % 8) & 1U) != 0;
  }

  // Right Alt's key is the level shift where the layout has no Alt_R on the first level of a key: the
  // German layout puts ISO_Level3_Shift there, and SDL 1.2 over SDL 2 names that key right Alt all the same.
  bool rightAltShiftsLevel() {
    if (display == nullptr || !hasKeyboardExtension) return false;
    std::lock_guard<std::mutex> hold(requests);
    XkbDescPtr layout = XkbGetMap(display, XkbKeyTypesMask | XkbKeySymsMask, XkbUseCoreKbd);
    if (layout == nullptr) return false;
    bool rightAlt = false;
    bool levelShift = false;
    for (int code = layout->min_key_code; code <= layout->max_key_code; ++code) {
      if (XkbKeyNumGroups(layout, code) == 0) continue;
      const KeySym first = XkbKeySymEntry(layout, code, 0, 0);
      rightAlt = rightAlt || first == XK_Alt_R;
      levelShift = levelShift || first == XK_ISO_Level3_Shift || first == XK_Mode_switch;
    }
    XkbFreeKeyboard(layout, 0, True);
    return levelShift && !rightAlt;
  }

  // SDL names an X key event's key by its X key code. Read from the layout, not from the modifiers
  // held now: by the time the event is translated the level shift may have been let go.
  PlatformKeyLevels levelCharacters(KeyCode code) {
    PlatformKeyLevels characters{};
    if (display == nullptr || !hasKeyboardExtension || code == 0) return characters;
    std::lock_guard<std::mutex> hold(requests);
    XkbStateRec state{};
    if (XkbGetState(display, XkbUseCoreKbd, &state) != Success) return characters;
    XkbDescPtr layout = XkbGetMap(display, XkbKeyTypesMask | XkbKeySymsMask, XkbUseCoreKbd);
    if (layout == nullptr) return characters;
    if (code >= layout->min_key_code && code <= layout->max_key_code && XkbKeyNumGroups(layout, code) > 0) {
      const int group = state.group % XkbKeyNumGroups(layout, code);
      const int levels = XkbKeyGroupWidth(layout, code, group);
      for (int level = 0; level < static_cast<int>(characters.size()) && level < levels; ++level) {
        characters[static_cast<size_t>(level)] =
            xkb_keysym_to_utf32(static_cast<xkb_keysym_t>(XkbKeySymEntry(layout, code, level, group)));
      }
    }
    XkbFreeKeyboard(layout, 0, True);
    return characters;
  }

 private:
  // The changes that have come in, oldest first, so that the last one read is the state now; the
  // read does not wait when nothing has come.
  void takeIndicatorChanges() {
    while (XEventsQueued(display, QueuedAfterReading) > 0) {
      XkbEvent event;
      XNextEvent(display, &event.core);
      if (event.type == keyboardEventType && event.any.xkb_type == XkbIndicatorStateNotify) {
        indicatorState = event.indicators.state;
      }
    }
  }

  Display* display = nullptr;
  bool hasKeyboardExtension = false;
  int keyboardEventType = 0;        // the keyboard extension's one event type
  unsigned int indicatorState = 0;  // as last reported
  std::mutex requests;
  std::array<KeyCode, kKeyCount> keyCodes{};
  std::array<unsigned int, kIndicatorNames.size()> indicatorBits{};  // 0: no such indicator
};

KeyStateSource& keyStateSource() {
  static KeyStateSource source;
  return source;
}

}  // namespace

bool Platform_KeyToggled(PlatformKey key) { return isLockKey(key) && keyStateSource().toggled(key); }

bool Platform_KeyHeld(PlatformKey key) { return keyStateSource().held(key); }

bool Platform_RightAltShiftsLevel() { return keyStateSource().rightAltShiftsLevel(); }

PlatformKeyLevels Platform_KeyLevelCharacters(uint8_t scanCode) { return keyStateSource().levelCharacters(scanCode); }
