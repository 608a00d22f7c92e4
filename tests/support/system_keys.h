// The keyboard's state on the system, as the unit tests set it. Its definitions stand in for the
// platform's key states, so that a test chooses the lock toggles, the keys held and the layout.
#pragma once

#include <set>

#include "platform/platform.h"

struct SystemKeys {
  std::set<PlatformKey> toggled;  // lock keys whose toggle is on
  std::set<PlatformKey> held;
  PlatformKeyLevels levels{};  // of every key
  bool rightAltShiftsLevel = false;
};

// Everything off, no layout: as without a display. Reset with the runtime.
extern SystemKeys systemKeys;
