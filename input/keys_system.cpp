// The keyboard's ties to the system: held keys and lock states at start-up and on every event pass,
// the modifiers across video mode changes, key repeat with the window's focus, character translation.
#include <SDL/SDL.h>

#include <optional>

#include "input/keys.h"
#include "input/private/key_codes.h"
#include "input/private/key_queue.h"
#include "input/private/keys_state.h"
#include "platform/platform.h"
#include "platform/sdl_keys.h"

namespace {

constexpr int kRepeatDelayMs = 500;
constexpr int kRepeatIntervalMs = 30;

// Room for one release of every key SDL can name, in a few takes at most.
constexpr int kReleasesPerTake = 64;

void PressWithSymbol(uint32_t code, int32_t symbol) {
  keyboard.rememberedSymbol = symbol;
  Keys_KeyDown(code);
}

bool IsModifierSymbol(int32_t symbol) {
  for (const ModifierKey& modifier : kModifierKeys) {
    if (modifier.symbol() == symbol) return true;
  }
  return false;
}

// A modifier the system reports held stays held without a key press, since the press was made
// before the change; one it reports up is released as SDL said. Either way no key is queued.
void FollowSystem(const ModifierKey& modifier) {
  const uint32_t code = SymbolKey(modifier.symbol());
  if (!Platform_KeyHeld(modifier.key)) {
    if (Keys_IsHeld(code)) Keys_OnKeyUpEvent(modifier.symbol());
    return;
  }
  HeldKeys_Add(code, modifier.symbol()).confirmWithSystem = true;
}

// A release of symbol waits in SDL's queue before any new press of it: the key was down when the
// press being translated was made.
bool ReleaseWaits(int32_t symbol) {
  SDL_Event waiting[kReleasesPerTake];
  const int count = SDL_PeepEvents(waiting, kReleasesPerTake, SDL_PEEKEVENT, SDL_KEYDOWNMASK | SDL_KEYUPMASK);
  for (int i = 0; i < count; ++i) {
    if (waiting[i].key.keysym.sym == symbol) return waiting[i].type == SDL_KEYUP;
  }
  return false;
}

// Imposes the system's toggle state of a lock key on HeldKeys through a press or a release.
// reported is the state that the lock key's last event left, until the system has been followed again.
void SyncLock(PlatformKey key, uint32_t code, int32_t symbol, std::optional<bool>& reported) {
  bool on = Platform_KeyToggled(key);
  if (reported) {
    // While the key is down its own event has the last word: X turns a lock off only when its key is let
    // go. The toggle is read again after the key's state, whose answer comes after every report of a
    // change before it, the one of the key let go among them.
    if (*reported != on && Platform_KeyHeld(key)) return;
    on = Platform_KeyToggled(key);
    reported.reset();
  }
  if (on == Keys_IsHeld(code)) return;
  if (on) {
    PressWithSymbol(code, symbol);
  } else {
    Keys_KeyUp(code);
  }
}

}  // namespace

void Keys_Init() {
  if (Platform_KeyToggled(PlatformKey::ScrollLock)) HeldKeys_Add(kScrollLockMarker, 0);
  if (Platform_KeyHeld(PlatformKey::ScrollLock)) PressWithSymbol(kScrollLockKey, SDLK_SCROLLOCK);
  for (const ModifierKey& modifier : kModifierKeys) {
    if (Platform_KeyHeld(modifier.key)) PressWithSymbol(SymbolKey(modifier.symbol()), modifier.symbol());
  }
  if (Platform_KeyToggled(PlatformKey::CapsLock)) PressWithSymbol(kCapsLockKey, SDLK_CAPSLOCK);
  if (Platform_KeyToggled(PlatformKey::NumLock)) PressWithSymbol(kNumLockKey, SDLK_NUMLOCK);
}

void Keys_InitRepeat() {
  SDL_EnableKeyRepeat(kRepeatDelayMs, kRepeatIntervalMs);
  keyRepeatOn.store(1);
  SDL_EnableUNICODE(1);
  keyQueue.Reset();
}

void Keys_UpdateRepeat() {
  const Uint8 focused = SDL_APPINPUTFOCUS | SDL_APPACTIVE;
  const bool hasFocus = (SDL_GetAppState() & focused) == focused;
  if (hasFocus && keyRepeatOn.load() == 0) {
    SDL_EnableKeyRepeat(kRepeatDelayMs, kRepeatIntervalMs);
    keyRepeatOn.store(1);
  } else if (!hasFocus && keyRepeatOn.load() == 1) {
    SDL_EnableKeyRepeat(0, 0);
    keyRepeatOn.store(0);
  }
}

void Keys_SyncLockStates() {
  if (Platform_KeyToggled(PlatformKey::ScrollLock)) {
    HeldKeys_Add(kScrollLockMarker, 0);
  } else {
    HeldKeys_Remove(kScrollLockMarker);
  }
  SyncLock(PlatformKey::CapsLock, kCapsLockKey, SDLK_CAPSLOCK, keyboard.capsLockReported);
  SyncLock(PlatformKey::NumLock, kNumLockKey, SDLK_NUMLOCK, keyboard.numLockReported);  // with Ctrl held a pause key
}

void Keys_AddReportedModifiers(uint16_t sdlModifiers, int32_t pressedSymbol) {
  for (const ModifierKey& modifier : kModifierKeys) {
    const uint32_t code = SymbolKey(modifier.symbol());
    if (modifier.symbol() == pressedSymbol || Keys_IsHeld(code)) continue;
    const bool reported = (sdlModifiers & modifier.sdlModifier) != 0;
    // Presses made while SDL set the mode (often with keys up by now) have SDL's state then; otherwise
    // SDL's state outlives a key whose release was lost in a mode change (Alt let go just after
    // Alt+Enter), so only a key the system reports down comes back. And SDL forgets a key still down
    // when it reads the keyboard anew after a mode change, or loses the press of one made while it set
    // the mode: one whose release is to come was down at this press.
    const bool held =
        reported ? keyboard.pressesFromModeChange || Platform_KeyHeld(modifier.key) : ReleaseWaits(modifier.symbol());
    if (held) HeldKeys_Add(code, modifier.symbol()).confirmWithSystem = true;
  }
}

void Keys_AfterVideoModeChange() {
  // The event pass before the change left SDL's queue empty, so the releases found here are the
  // ones SDL posted when it forgot the held keys. Those of keys other than modifiers stand.
  SDL_Event releases[kReleasesPerTake];
  int count = 0;
  while ((count = SDL_PeepEvents(releases, kReleasesPerTake, SDL_GETEVENT, SDL_KEYUPMASK)) > 0) {
    for (int i = 0; i < count; ++i) {
      const int32_t symbol = releases[i].key.keysym.sym;
      if (!IsModifierSymbol(symbol)) Keys_OnKeyUpEvent(symbol);
    }
  }
  for (const ModifierKey& modifier : kModifierKeys) FollowSystem(modifier);
  keyboard.pressesFromModeChange = true;
}

void Keys_ConfirmModifiers() {
  keyboard.pressesFromModeChange = false;
  for (const ModifierKey& modifier : kModifierKeys) {
    const HeldKey* held = HeldKeys_Find(SymbolKey(modifier.symbol()));
    if (held != nullptr && held->confirmWithSystem && !Platform_KeyHeld(modifier.key)) {
      Keys_OnKeyUpEvent(modifier.symbol());
    }
  }
}
