// The keyboard's ties to the system: held keys and lock states at start-up and on every event pass,
// key repeat with the window's focus, character translation.
#include <SDL/SDL.h>

#include "core/shared_words.h"
#include "input/key_codes.h"
#include "input/key_queue.h"
#include "input/keys.h"
#include "input/keys_state.h"
#include "platform/platform.h"

namespace {

constexpr int kRepeatDelayMs = 500;
constexpr int kRepeatIntervalMs = 30;

void PressWithSymbol(uint32_t code, int32_t symbol) {
  keyboard.rememberedSymbol = symbol;
  Keys_KeyDown(code);
}

// Imposes the system's toggle state of a lock key on HeldKeys through a press or a release.
void SyncLock(PlatformKey key, uint32_t code, int32_t symbol) {
  const bool on = Platform_KeyToggled(key);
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
  struct SystemKey {
    PlatformKey key;
    int32_t symbol;
  };
  static constexpr SystemKey kHeldAtStart[] = {
      {PlatformKey::ScrollLock, SDLK_SCROLLOCK}, {PlatformKey::LeftShift, SDLK_LSHIFT},
      {PlatformKey::RightShift, SDLK_RSHIFT},    {PlatformKey::LeftCtrl, SDLK_LCTRL},
      {PlatformKey::RightCtrl, SDLK_RCTRL},      {PlatformKey::LeftAlt, SDLK_LALT},
      {PlatformKey::RightAlt, SDLK_RALT}};
  for (const SystemKey& held : kHeldAtStart) {
    if (Platform_KeyHeld(held.key)) PressWithSymbol(SymbolKey(held.symbol), held.symbol);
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
  SyncLock(PlatformKey::CapsLock, kCapsLockKey, SDLK_CAPSLOCK);
  SyncLock(PlatformKey::NumLock, kNumLockKey, SDLK_NUMLOCK);  // with Ctrl held a pause key
}
