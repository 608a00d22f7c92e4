// Keys_KeyDown and Keys_KeyUp: key codes into KeyQueue, with the break, pause and full-screen keys.
#include <utility>

#include "core/shared_words.h"
#include "input/keys.h"
#include "input/private/key_codes.h"
#include "input/private/key_queue.h"
#include "input/private/key_tables.h"
#include "input/private/keys_state.h"
#include "platform/platform.h"
#include "screen/display.h"

namespace {

// Ctrl+Pause is Break on a PC keyboard; Windows reports it as SDLK_BREAK, X as Pause with Ctrl held.
bool IsBreakKey(uint32_t code) {
  const bool breakWithCtrl = code == kScrollLockKey || code == kF15Key || code == kPauseKey;
  return code == kBreakKey || (breakWithCtrl && Keys_CtrlHeld());
}

bool IsPauseKey(uint32_t code) { return code == kPauseKey || (code == kNumLockKey && Keys_CtrlHeld()); }

void ToggleMarker(uint32_t marker) {
  if (Keys_IsHeld(marker)) {
    HeldKeys_Remove(marker);
  } else {
    HeldKeys_Add(marker, 0);
  }
}

// A character typed with AltGr keeps its own code instead of turning into an Alt code; a key that types
// none under AltGr takes the Alt column, as under Alt.
KeyState CharacterState(bool arrivedAsCharacter) {
  if (arrivedAsCharacter && Keys_AltGrHeld()) return KeyState::Normal;
  if (Keys_AltHeld()) return KeyState::Alt;
  if (Keys_CtrlHeld()) return KeyState::Ctrl;
  if (Keys_ShiftHeld()) return KeyState::Shift;
  return KeyState::Normal;
}

KeyState ExtendedState(bool numFlag) {
  if (Keys_AltHeld()) return KeyState::Alt;
  if (Keys_CtrlHeld()) return KeyState::Ctrl;
  const bool shift = Keys_ShiftHeld();
  if (numFlag) return shift ? KeyState::NumShift : KeyState::Num;
  return shift ? KeyState::Shift : KeyState::Normal;
}

void Queue(uint32_t character, uint32_t scanCode) {
  keyQueue.Push(static_cast<uint8_t>(character), static_cast<uint8_t>(scanCode));  // a full queue drops it
}

void QueueEntry(const KeyTableRow& row, KeyState state) {
  const uint16_t entry = row.entries[static_cast<int>(state)];
  if (entry == 0) return;
  if (entry >= 256) {
    Queue(0, entry / 256u);
  } else {
    Queue(entry, row.scanCode);
  }
}

}  // namespace

void Keys_KeyDown(uint32_t keyCode) {
  const uint32_t code = keyCode == 0 ? kZeroCharacterCode : keyCode;
  const bool arrivedAsCharacter = std::exchange(keyboard.arrivedAsCharacter, false);
  const bool wasHeld = Keys_IsHeld(code);
  HeldKeys_Add(code, std::exchange(keyboard.rememberedSymbol, 0));

  if (IsBreakKey(code)) {
    endRequested.store(1);
    return;
  }
  if (IsPauseKey(code)) {
    // The pause bit before eventPending: the statement check clears eventPending first and
    // then reads the bit, so it cannot miss this request.
    suspendFlags.fetch_or(kSuspendPaused);
    eventPending.store(1);
    return;
  }
  if ((suspendFlags.load() & kSuspendPaused) != 0) {
    suspendFlags.fetch_and(static_cast<uint8_t>(~kSuspendPaused));  // the key that resumes is swallowed
    return;
  }
  if (code == kEnterCode && Keys_AltHeld()) {
    Display_RequestFullScreenToggle();
    return;
  }

  const KeyTranslationTable& table = keyTranslationTable;
  if (code == kZeroCharacterCode || code <= 0xFF) {
    const uint32_t character = code == kZeroCharacterCode ? 0 : code;
    const KeyTableRow& row = table.characterRows[character];
    if (!row.exists) {
      Queue(character, 0);
      return;
    }
    QueueEntry(row, CharacterState(arrivedAsCharacter));
  } else if (code >= kKeypadFirstKey && code <= kKeypadLastKey) {
    QueueEntry(table.keypadRows[code - kKeypadFirstKey], ExtendedState(code <= kKeypadPeriodKey));
  } else if (code >= kKeypadNoCharacterBase && code <= kKeypadNoCharacterBase + 10) {
    QueueEntry(table.keypadRows[code - kKeypadNoCharacterBase], ExtendedState(false));
  } else if (code > 0xFFFF) {
    // Lock and modifier keys only change HeldKeys.
    if (code == kScrollLockKey && !wasHeld) ToggleMarker(kScrollLockMarker);
  } else {
    const uint32_t scanCode = code / 256;
    if (code == kInsertCode && !wasHeld && !Keys_ShiftHeld() && !Keys_CtrlHeld() && !Keys_AltHeld()) {
      ToggleMarker(kInsertMarker);
    }
    const KeyTableRow& row = table.extendedRows[scanCode];
    if (!row.exists) {
      Queue(0, scanCode);
      return;
    }
    QueueEntry(row, ExtendedState(false));
  }
}

void Keys_KeyUp(uint32_t keyCode) { HeldKeys_Remove(keyCode == 0 ? kZeroCharacterCode : keyCode); }

namespace {

uint32_t CharacterKeyCode(uint32_t unicode) {
  if (unicode < 128) return unicode;
  if (const uint8_t code = CodePage437_Find(unicode); code != 0) return code;
  if (unicode >= 0xFF01 && unicode <= 0xFF5E) return unicode - 0xFEE0;  // full-width forms
  if (unicode == 0x3000) return ' ';                                    // ideographic space
  return kForeignCharacterBase + unicode;
}

}  // namespace

void Keys_CharacterDown(uint32_t unicode) {
  keyboard.arrivedAsCharacter = true;
  Keys_KeyDown(CharacterKeyCode(unicode));
}

void Keys_CharacterUp(uint32_t unicode) { Keys_KeyUp(CharacterKeyCode(unicode)); }
