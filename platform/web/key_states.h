// The keyboard's state as the page's key events report it, for the lock and modifier queries.
#pragma once

#include <cstdint>

#include "platform/platform.h"

// Page's thread: a modifier key pressed or released, and the lock states an event carried.
void Web_NoteKeyHeld(PlatformKey key, bool held);
void Web_NoteLocks(bool capsLock, bool numLock, bool scrollLock);

// The page's key events have no scan codes: the layer gives each key event 0, or this one when the
// browser reports AltGr (its AltGraph state) with it, which is when the key typed its layout's third
// level.
constexpr uint8_t kWebAltGraphScanCode = 0x80;
