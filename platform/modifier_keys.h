// Shift, Ctrl and Alt, each as the system names the key, as SDL 1.2 names it and as SDL's modifier state
// marks it held.
#pragma once

#include <SDL/SDL_keysym.h>

#include <array>
#include <cstdint>

#include "platform/platform.h"

struct ModifierKey {
  PlatformKey key;
  int32_t symbol;
  uint16_t sdlModifier;
};

constexpr std::array<ModifierKey, 6> kModifierKeys{{{PlatformKey::LeftShift, SDLK_LSHIFT, KMOD_LSHIFT},
                                                    {PlatformKey::RightShift, SDLK_RSHIFT, KMOD_RSHIFT},
                                                    {PlatformKey::LeftCtrl, SDLK_LCTRL, KMOD_LCTRL},
                                                    {PlatformKey::RightCtrl, SDLK_RCTRL, KMOD_RCTRL},
                                                    {PlatformKey::LeftAlt, SDLK_LALT, KMOD_LALT},
                                                    {PlatformKey::RightAlt, SDLK_RALT, KMOD_RALT}}};
