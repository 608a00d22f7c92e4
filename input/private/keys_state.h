// The main thread's keyboard state: HeldKeys, the Alt-code entry, the arrival flag and key repeat.
#pragma once

#include <cstdint>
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
  // The character came from its key's third or fourth level, the ones AltGr reaches.
  bool arrivedFromThirdLevel = false;
  // From a video mode change to the end of the next event pass: the presses read then came in
  // while SDL set the mode.
  bool pressesFromModeChange = false;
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
bool Keys_AltHeld();
bool Keys_CapsLockOn();
// Right Alt held as AltGr, never with left Alt or right Ctrl: with left Ctrl (so Windows reports
// AltGr), or alone where it shifted the key's level (X: fromThirdLevel).
bool Keys_AltGrHeld(bool fromThirdLevel);
