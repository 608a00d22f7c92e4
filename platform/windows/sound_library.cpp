// The sound library under SDL's audio on this system: the system's own.
#include "platform/platform.h"

// The system's sound library writes nothing on the standard streams.
void Platform_QuietSoundLibrary() {}
