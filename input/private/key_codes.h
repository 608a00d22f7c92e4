// The key codes that name keys inside the keyboard translation, and the SDL symbols they come from.
#pragma once

#include <SDL/SDL_keysym.h>

#include <cstdint>

// 0..255 character codes of code page 437; s * 256 extended keys by scan code s.
constexpr uint32_t kSymbolKeyBase = 100000;          // + SDL symbol: keys without a character
constexpr uint32_t kKeypadNoCharacterBase = 200000;  // + 0..10: KP0..KP9, KP_PERIOD without a character
constexpr uint32_t kScrollLockMarker = 200011;
constexpr uint32_t kInsertMarker = 200012;
constexpr uint32_t kZeroCharacterCode = 200013;         // character code 0 as it is held
constexpr uint32_t kForeignCharacterBase = 0x40000000;  // + Unicode value outside code page 437

constexpr uint32_t SymbolKey(int32_t symbol) { return kSymbolKeyBase + static_cast<uint32_t>(symbol); }

constexpr uint32_t kLeftShiftKey = SymbolKey(SDLK_LSHIFT);
constexpr uint32_t kRightShiftKey = SymbolKey(SDLK_RSHIFT);
constexpr uint32_t kLeftCtrlKey = SymbolKey(SDLK_LCTRL);
constexpr uint32_t kRightCtrlKey = SymbolKey(SDLK_RCTRL);
constexpr uint32_t kLeftAltKey = SymbolKey(SDLK_LALT);
constexpr uint32_t kRightAltKey = SymbolKey(SDLK_RALT);
constexpr uint32_t kAltGrKey = SymbolKey(SDLK_MODE);
constexpr uint32_t kCapsLockKey = SymbolKey(SDLK_CAPSLOCK);
constexpr uint32_t kNumLockKey = SymbolKey(SDLK_NUMLOCK);
constexpr uint32_t kScrollLockKey = SymbolKey(SDLK_SCROLLOCK);
constexpr uint32_t kPauseKey = SymbolKey(SDLK_PAUSE);
constexpr uint32_t kBreakKey = SymbolKey(SDLK_BREAK);
constexpr uint32_t kF15Key = SymbolKey(SDLK_F15);
constexpr uint32_t kKeypadFirstKey = SymbolKey(SDLK_KP0);
constexpr uint32_t kKeypadPeriodKey = SymbolKey(SDLK_KP_PERIOD);
constexpr uint32_t kKeypadLastKey = SymbolKey(SDLK_KP_ENTER);

constexpr uint32_t kEnterCode = 13;
constexpr uint32_t kInsertCode = 0x5200;
