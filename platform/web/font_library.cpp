// The font library in the browser: the page draws no TrueType text, so there is nothing to start.
#include "platform/platform.h"

bool Platform_StartFontLibrary() { return true; }

void Platform_StopFontLibrary() {}
