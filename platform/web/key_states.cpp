// Lock toggles and held keys, as the page's key events report them.
#include "platform/platform.h"
#include "platform/sdl_keys.h"
#include "web_sdl/web_page.h"

bool Platform_KeyToggled(PlatformKey key) { return Web_LockOn(SdlSymbolOf(key)); }

bool Platform_KeyHeld(PlatformKey key) { return Web_KeyHeld(SdlSymbolOf(key)); }

// The page reports AltGr as a key of its own, never as right Alt, and no layout: every level reads 0.
PlatformKeyLevels Platform_KeyLevelCharacters(uint8_t /*scanCode*/) { return {}; }
bool Platform_RightAltShiftsLevel() { return false; }
