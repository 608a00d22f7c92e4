// Lock toggles and held modifier keys, kept from the page's key events: each event carries the lock
// states, and the modifier keys' presses and releases say which are held.
#include "platform/web/key_states.h"

#include <atomic>
#include <cstdint>

namespace {

// One bit per PlatformKey; written on the page's thread, read on any.
std::atomic<uint32_t> heldKeys{0};
std::atomic<uint32_t> toggledKeys{0};

uint32_t BitOf(PlatformKey key) { return 1U << static_cast<unsigned>(key); }

}  // namespace

void Web_NoteKeyHeld(PlatformKey key, bool held) {
  if (held) {
    heldKeys.fetch_or(BitOf(key));
  } else {
    heldKeys.fetch_and(~BitOf(key));
  }
}

void Web_NoteLocks(bool capsLock, bool numLock, bool scrollLock) {
  toggledKeys.store((capsLock ? BitOf(PlatformKey::CapsLock) : 0) | (numLock ? BitOf(PlatformKey::NumLock) : 0) |
                    (scrollLock ? BitOf(PlatformKey::ScrollLock) : 0));
}

bool Platform_KeyToggled(PlatformKey key) { return (toggledKeys.load() & BitOf(key)) != 0; }

bool Platform_KeyHeld(PlatformKey key) { return (heldKeys.load() & BitOf(key)) != 0; }

// The page reports AltGr as a key of its own, never as right Alt, and no layout: every level reads 0.
PlatformKeyLevels Platform_KeyLevelCharacters(uint8_t /*scanCode*/) { return {}; }
bool Platform_RightAltShiftsLevel() { return false; }
