// The sound library in the browser: Web Audio, which writes no messages anywhere.
#include "platform/platform.h"

void Platform_QuietSoundLibrary() {}
