// The main thread's keyboard state: HeldKeys, the Alt-code entry, the arrival flag and key repeat.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/shared_words.h"

// One key held down now, with the SDL symbol whose event produced it (0 when none).
struct HeldKey {
  uint32_t code;
  int32_t symbol;
  // A modifier held without its press having come as an event (kept over a video mode change, or
  // known from SDL's state alone): SDL may never report its release, so the system is asked.
  bool confirmWithSystem = false;
};

enum class AltCodeState : uint8_t { Idle, AltPressed, DigitsTyped };

struct KeyboardState {
  std::vector<HeldKey> heldKeys;  // in order of pressing; also the lock markers
  int32_t rememberedSymbol = 0;   // symbol for the entry the next Keys_KeyDown makes
  bool arrivedAsCharacter = false;
  // From a video mode change to the end of the next event pass: the presses read then came in
  // while SDL set the mode.
  bool pressesFromModeChange = false;
  // The lock state that the last event of Caps Lock and of Num Lock left, until the system's state is
  // followed again.
  std::optional<bool> capsLockReported;
  std::optional<bool> numLockReported;
  AltCodeState altCodeState = AltCodeState::Idle;
  uint64_t altCodeValue = 0;
};

// Main thread only.
extern KeyboardState keyboard;

// Key repeat is enabled in SDL. Main thread only (start-up and the main loop).
inline SharedWord<uint32_t> keyRepeatOn;

// Adds a held key unless its code is held already; the entry either way.
HeldKey& HeldKeys_Add(uint32_t code, int32_t symbol);
void HeldKeys_Remove(uint32_t code);
// The entry of a held code; nullptr when the code is not held.
HeldKey* HeldKeys_Find(uint32_t code);
// Code of the first entry made by symbol; 0 when none.
uint32_t HeldKeys_CodeOfSymbol(int32_t symbol);

bool Keys_ShiftHeld();
bool Keys_CtrlHeld();
// Either Alt key, or AltGr where it is a key of its own: a key that types no character takes the
// Alt column under AltGr too.
bool Keys_AltHeld();
bool Keys_CapsLockOn();
// AltGr held, never with left Alt or right Ctrl: a key of its own (SDL 1.2 on X, the browser), left Ctrl
// with right Alt (so Windows reports it), or right Alt where the layout makes it the level shift (SDL
// 1.2 over SDL 2 on X).
bool Keys_AltGrHeld();
