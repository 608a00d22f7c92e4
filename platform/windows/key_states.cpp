// Lock toggles and held modifier keys, as the system's keyboard state has them.
#include <windows.h>

#include <array>

#include "platform/platform.h"

namespace {

// In the order of PlatformKey.
constexpr std::array<int, 9> kVirtualKeys{VK_SCROLL,   VK_CAPITAL,  VK_NUMLOCK, VK_LSHIFT, VK_RSHIFT,
                                          VK_LCONTROL, VK_RCONTROL, VK_LMENU,   VK_RMENU};
static_assert(static_cast<size_t>(PlatformKey::RightAlt) + 1 == kVirtualKeys.size());

SHORT KeyState(PlatformKey key) { return GetKeyState(kVirtualKeys[static_cast<size_t>(key)]); }

}  // namespace

bool Platform_KeyToggled(PlatformKey key) { return (KeyState(key) & 1) != 0; }

bool Platform_KeyHeld(PlatformKey key) { return (KeyState(key) & 0x8000) != 0; }

// Windows reports AltGr as left Ctrl with right Alt, which the keyboard translation knows, and gives
// the character of the level in effect itself; right Alt alone is Alt.
PlatformKeyLevels Platform_KeyLevelCharacters(uint8_t /*scanCode*/) { return {}; }
bool Platform_RightAltShiftsLevel() { return false; }
