// The keys that the platform reads from the system, as SDL 1.2 names them: each key's symbol, and
// for Shift, Ctrl and Alt the bit of SDL's modifier state that marks the key held.
#pragma once

#include <SDL/SDL_keysym.h>

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/platform.h"

// In the order of PlatformKey.
constexpr std::array<SDLKey, 9> kPlatformKeySymbols{SDLK_SCROLLOCK, SDLK_CAPSLOCK, SDLK_NUMLOCK,
                                                    SDLK_LSHIFT,    SDLK_RSHIFT,   SDLK_LCTRL,
                                                    SDLK_RCTRL,     SDLK_LALT,     SDLK_RALT};
static_assert(static_cast<size_t>(PlatformKey::RightAlt) + 1 == kPlatformKeySymbols.size());

constexpr SDLKey SdlSymbolOf(PlatformKey key) { return kPlatformKeySymbols[static_cast<size_t>(key)]; }

struct ModifierKey {
  PlatformKey key;
  uint16_t sdlModifier;

  constexpr int32_t symbol() const { return SdlSymbolOf(key); }
};

constexpr std::array<ModifierKey, 6> kModifierKeys{{{PlatformKey::LeftShift, KMOD_LSHIFT},
                                                    {PlatformKey::RightShift, KMOD_RSHIFT},
                                                    {PlatformKey::LeftCtrl, KMOD_LCTRL},
                                                    {PlatformKey::RightCtrl, KMOD_RCTRL},
                                                    {PlatformKey::LeftAlt, KMOD_LALT},
                                                    {PlatformKey::RightAlt, KMOD_RALT}}};
