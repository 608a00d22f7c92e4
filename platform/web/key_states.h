// The keyboard's state as the page's key events report it, for the lock and modifier queries.
#pragma once

#include "platform/platform.h"

// Page's thread: a modifier key pressed or released, and the lock states an event carried.
void Web_NoteKeyHeld(PlatformKey key, bool held);
void Web_NoteLocks(bool capsLock, bool numLock, bool scrollLock);
