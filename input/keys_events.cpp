// Translation of SDL key events into key codes, with the Alt-code entry on the keypad and the lock keys
// as SDL 1.2 reports them.
#include <SDL/SDL_keysym.h>

#include <optional>

#include "input/keys.h"
#include "input/private/key_codes.h"
#include "input/private/key_levels.h"
#include "input/private/key_queue.h"
#include "input/private/key_tables.h"
#include "input/private/keys_state.h"
#include "platform/platform.h"

namespace {

bool IsAltSymbol(int32_t symbol) { return symbol == SDLK_LALT || symbol == SDLK_RALT; }

void TrackAltCodeOnPress(int32_t symbol) {
  if (IsAltSymbol(symbol) && !Keys_AltHeld()) {
    keyboard.altCodeState = AltCodeState::AltPressed;
    keyboard.altCodeValue = 0;
  }
  if (keyboard.altCodeState == AltCodeState::Idle) return;
  if (symbol >= SDLK_KP0 && symbol <= SDLK_KP9) {
    keyboard.altCodeState = AltCodeState::DigitsTyped;
    keyboard.altCodeValue = keyboard.altCodeValue * 10 + static_cast<uint64_t>(symbol - SDLK_KP0);
  } else if (!IsAltSymbol(symbol)) {
    keyboard.altCodeState = AltCodeState::Idle;
  }
}

bool CapsLockAndShiftDisagree() { return Keys_CapsLockOn() != Keys_ShiftHeld(); }

// A key of the character rows that has no Ctrl code. X still attaches a control character to some
// of them (Ctrl+3 brings 27, Ctrl+8 127, Ctrl+/ 31, Ctrl+Shift+` 30), which must not stand in for one.
bool HasNoCtrlCode(int32_t symbol) {
  if (symbol < ' ' || symbol > '~') return false;
  const KeyTableRow& row = keyTranslationTable.characterRows[symbol];
  return row.exists && row.entries[static_cast<int>(KeyState::Ctrl)] == 0;
}

void TranslateCharacter(int32_t symbol, uint32_t character) {
  if (symbol >= SDLK_KP0 && symbol <= SDLK_KP_ENTER) {
    Keys_KeyDown(SymbolKey(symbol));
    return;
  }
  if (Keys_CtrlHeld()) {
    // A control character the window system made of such a key: the key itself decides, and its
    // row drops it. A printable character stands, as the one a layout puts on Shift or AltGr of
    // that key ("§" on Shift+3, "¼" on AltGr+4 of a German layout) and which has no row of its own.
    if (Keys_IsControlCharacter(character) && HasNoCtrlCode(symbol)) {
      Keys_KeyDown(static_cast<uint32_t>(symbol));
      return;
    }
    struct CtrlPair {
      uint32_t character;
      int32_t symbol;
      uint32_t code;
    };
    static constexpr CtrlPair kCtrlPairs[] = {{10, 13, 13}, {27, 27, 27}, {32, 32, 32}, {30, 54, 54},
                                              {27, 91, 91}, {28, 92, 92}, {29, 93, 93}};
    for (const CtrlPair& pair : kCtrlPairs) {
      if (pair.character == character && pair.symbol == symbol) {
        Keys_KeyDown(pair.code);
        return;
      }
    }
    // X leaves Tab and Return their own characters under Ctrl, where Windows gives none or a line feed.
    if (character == static_cast<uint32_t>(symbol) && (symbol == SDLK_TAB || symbol == SDLK_RETURN)) {
      Keys_KeyDown(character);
      return;
    }
    if (character >= 1 && character <= 26) {  // Ctrl+letter arrives as its control code
      Keys_KeyDown(character + (CapsLockAndShiftDisagree() ? 64 : 96));
      return;
    }
  }
  Keys_CharacterDown(character);
  if (symbol == 0) Keys_CharacterUp(character);  // no release event follows a character without a key
}

void TranslateSymbol(int32_t symbol) {
  struct NamedKey {
    int32_t symbol;
    uint32_t code;
  };
  static constexpr NamedKey kNamedKeys[] = {
      {SDLK_HOME, 0x4700}, {SDLK_UP, 0x4800},   {SDLK_PAGEUP, 0x4900},   {SDLK_LEFT, 0x4B00},   {SDLK_RIGHT, 0x4D00},
      {SDLK_END, 0x4F00},  {SDLK_DOWN, 0x5000}, {SDLK_PAGEDOWN, 0x5100}, {SDLK_INSERT, 0x5200}, {SDLK_DELETE, 0x5300}};
  const auto code = static_cast<uint32_t>(symbol);
  if (symbol >= SDLK_KP0 && symbol <= SDLK_KP_PERIOD) {
    Keys_KeyDown(kKeypadNoCharacterBase + static_cast<uint32_t>(symbol - SDLK_KP0));
    return;
  }
  if (symbol >= SDLK_KP_DIVIDE && symbol <= SDLK_KP_ENTER) {
    Keys_KeyDown(SymbolKey(symbol));
    return;
  }
  if (symbol >= SDLK_F1 && symbol <= SDLK_F10) {
    Keys_KeyDown((code - 223) * 256);
    return;
  }
  if (symbol == SDLK_F11 || symbol == SDLK_F12) {
    Keys_KeyDown((code - 159) * 256);
    return;
  }
  for (const NamedKey& key : kNamedKeys) {
    if (key.symbol == symbol) {
      Keys_KeyDown(key.code);
      return;
    }
  }
  const bool controlKey =
      symbol == SDLK_BACKSPACE || symbol == SDLK_TAB || symbol == SDLK_RETURN || symbol == SDLK_ESCAPE;
  if (Keys_CtrlHeld() && ((symbol >= 32 && symbol <= 96) || controlKey)) {
    Keys_KeyDown(code);
    return;
  }
  if (symbol >= 'a' && symbol <= 'z') {
    Keys_KeyDown(CapsLockAndShiftDisagree() ? code - 32 : code);
    return;
  }
  if (symbol >= 32 && symbol <= 127) {
    keyboard.rememberedSymbol = 0;
    return;
  }
  Keys_KeyDown(SymbolKey(symbol));
}

// Whether the event of a lock key leaves its lock on, by SDL's modifier state after it, which the lock
// state then keeps until the system has the same; nullopt for any other key.
std::optional<bool> LockOnAfter(int32_t symbol, uint16_t sdlModifiers) {
  if (symbol == SDLK_CAPSLOCK) return keyboard.capsLockReported = (sdlModifiers & KMOD_CAPS) != 0;
  if (symbol == SDLK_NUMLOCK) return keyboard.numLockReported = (sdlModifiers & KMOD_NUM) != 0;
  return std::nullopt;
}

void TranslateRelease(int32_t symbol) {
  int32_t altCode = -1;
  if (keyboard.altCodeState != AltCodeState::Idle && IsAltSymbol(symbol)) {
    if (keyboard.altCodeState == AltCodeState::DigitsTyped) altCode = static_cast<int32_t>(keyboard.altCodeValue % 256);
    keyboard.altCodeState = AltCodeState::Idle;
  }
  if (symbol != 0) {
    if (const uint32_t code = HeldKeys_CodeOfSymbol(symbol); code != 0) Keys_KeyUp(code);
  }
  if (altCode >= 0) {
    Keys_KeyDown(static_cast<uint32_t>(altCode));
    Keys_KeyUp(static_cast<uint32_t>(altCode));
  }
}

}  // namespace

void Keys_OnKeyDownEvent(int32_t symbol, uint16_t character, uint8_t scanCode, uint16_t sdlModifiers) {
  if (LockOnAfter(symbol, sdlModifiers) == false) {
    TranslateRelease(symbol);
    return;
  }
  TrackAltCodeOnPress(symbol);
  keyboard.rememberedSymbol = symbol;
  uint32_t typed = Platform_KeyCharacter(symbol, character);
  if (typed == 127 && symbol == SDLK_DELETE) typed = 0;
  // The layout is asked only where SDL may have garbled the character, or Ctrl changed what the key typed.
  if (scanCode != 0 && (Keys_CtrlHeld() || typed >= 0x800)) {
    const PlatformKeyLevels levels = Platform_KeyLevelCharacters(scanCode);
    typed = KeyLevels_WholeCharacter(levels, typed, Keys_ShiftHeld());
    if (Keys_CtrlHeld()) typed = KeyLevels_CharacterWithCtrl(levels, typed, Keys_ShiftHeld(), Keys_AltGrHeld());
  }
  if (typed != 0) {
    TranslateCharacter(symbol, typed);
  } else if (symbol != 0) {
    TranslateSymbol(symbol);
  }
}

void Keys_OnKeyUpEvent(int32_t symbol, uint16_t sdlModifiers) {
  if (LockOnAfter(symbol, sdlModifiers) == true) return;  // the release of the press that turned the lock on
  TranslateRelease(symbol);
}
