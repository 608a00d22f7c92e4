// SDL's video driver and presentation, and the sound library under its audio: all as SDL chooses them.
#include "platform/platform.h"

// SDL's own choice is the system's window driver, and there is no terminal driver to fall back to.
void Platform_ChooseVideoDriver() {}

// SDL 1.2 is built into the program and draws the window itself.
void Platform_ChoosePresentation() {}

// The system's sound library writes nothing on the standard streams.
void Platform_QuietSoundLibrary() {}
