// The keyboard's state on the system for the unit tests, in place of the platform's.
#include "support/system_keys.h"

SystemKeys systemKeys;

bool Platform_KeyToggled(PlatformKey key) { return systemKeys.toggled.count(key) != 0; }

bool Platform_KeyHeld(PlatformKey key) { return systemKeys.held.count(key) != 0; }

PlatformKeyLevels Platform_KeyLevelCharacters(uint8_t scanCode) {
  return scanCode == 0 ? PlatformKeyLevels{} : systemKeys.levels;
}

bool Platform_RightAltShiftsLevel() { return systemKeys.rightAltShiftsLevel; }
