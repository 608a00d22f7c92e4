// SDL's video driver on this system: SDL's own choice, the system's window driver.
#include "platform/platform.h"

// There is no terminal driver for SDL to fall back to, so without a display it fails by itself.
void Platform_ChooseVideoDriver() {}
