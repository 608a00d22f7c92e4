// SDL's video driver and the sound library under its audio on this system: both as SDL chooses them.
#include "platform/platform.h"

// SDL's own choice is the system's window driver, and there is no terminal driver to fall back to.
void Platform_ChooseVideoDriver() {}

// The system's sound library writes nothing on the standard streams.
void Platform_QuietSoundLibrary() {}
