// SDL's video driver in the browser: the page's canvas is the only one.
#include "platform/platform.h"

void Platform_ChooseVideoDriver() {}
