// HeldKeys: the keys held down now and the lock states, with the modifier queries built on them.
#include <algorithm>

#include "input/keys.h"
#include "input/private/key_codes.h"
#include "input/private/keys_state.h"
#include "platform/platform.h"

// Keeps the keys held down as a list in keyboard.heldKeys, searched by code. HeldKeys_Add and
// HeldKeys_Remove change the list, and the modifier queries read it afresh on each call, so they
// keep no flags of their own that could fall out of step.
KeyboardState keyboard;

namespace {

std::vector<HeldKey>::iterator FindCode(uint32_t code) {
  return std::find_if(keyboard.heldKeys.begin(), keyboard.heldKeys.end(),
                      [code](const HeldKey& key) { return key.code == code; });
}

}  // namespace

HeldKey& HeldKeys_Add(uint32_t code, int32_t symbol) {
  const auto found = FindCode(code);
  // A code already held keeps its first symbol. The reference returned holds only until the list
  // next changes, since a vector may move its entries.
  if (found != keyboard.heldKeys.end()) return *found;
  return keyboard.heldKeys.emplace_back(HeldKey{code, symbol});
}

HeldKey* HeldKeys_Find(uint32_t code) {
  const auto found = FindCode(code);
  return found == keyboard.heldKeys.end() ? nullptr : &*found;
}

void HeldKeys_Remove(uint32_t code) {
  const auto found = FindCode(code);
  if (found != keyboard.heldKeys.end()) keyboard.heldKeys.erase(found);
}

// Lets a release find the code its press was stored under; 0 means no held key has this symbol.
uint32_t HeldKeys_CodeOfSymbol(int32_t symbol) {
  for (const HeldKey& key : keyboard.heldKeys) {
    if (key.symbol == symbol) return key.code;
  }
  return 0;
}

bool Keys_IsHeld(uint32_t keyCode) { return FindCode(keyCode) != keyboard.heldKeys.end(); }

bool Keys_ShiftHeld() { return Keys_IsHeld(kLeftShiftKey) || Keys_IsHeld(kRightShiftKey); }
bool Keys_CtrlHeld() { return Keys_IsHeld(kLeftCtrlKey) || Keys_IsHeld(kRightCtrlKey); }
bool Keys_AltHeld() { return Keys_IsHeld(kLeftAltKey) || Keys_IsHeld(kRightAltKey) || Keys_IsHeld(kAltGrKey); }
// The Caps Lock entry stands for the lock being on, not for the key being down.
bool Keys_CapsLockOn() { return Keys_IsHeld(kCapsLockKey); }

bool Keys_AltGrHeld() {
  // Left Alt or right Ctrl rules AltGr out, whatever else is held.
  if (Keys_IsHeld(kLeftAltKey) || Keys_IsHeld(kRightCtrlKey)) return false;
  if (Keys_IsHeld(kAltGrKey)) return true;
  // The layout is asked last: it takes a round trip to the window system.
  return Keys_IsHeld(kRightAltKey) && (Keys_IsHeld(kLeftCtrlKey) || Platform_RightAltShiftsLevel());
}
