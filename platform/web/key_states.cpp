// Lock toggles and held modifier keys, as the page's key events report them.
#include <array>

#include "platform/platform.h"
#include "web_sdl/web_page.h"

namespace {

// In the order of PlatformKey.
constexpr std::array<SDLKey, 9> kSymbols{SDLK_SCROLLOCK, SDLK_CAPSLOCK, SDLK_NUMLOCK, SDLK_LSHIFT, SDLK_RSHIFT,
                                         SDLK_LCTRL,     SDLK_RCTRL,    SDLK_LALT,    SDLK_RALT};
static_assert(static_cast<size_t>(PlatformKey::RightAlt) + 1 == kSymbols.size());

SDLKey SymbolOf(PlatformKey key) { return kSymbols[static_cast<size_t>(key)]; }

}  // namespace

bool Platform_KeyToggled(PlatformKey key) { return Web_LockOn(SymbolOf(key)); }

bool Platform_KeyHeld(PlatformKey key) { return Web_KeyHeld(SymbolOf(key)); }

// The page reports AltGr as a key of its own, never as right Alt, and no layout: every level reads 0.
PlatformKeyLevels Platform_KeyLevelCharacters(uint8_t /*scanCode*/) { return {}; }
