// How SDL presents the window in the browser: the page's canvas, drawn by the SDL layer itself.
#include "platform/platform.h"

// The layer puts each update on the canvas; there is nothing to choose.
void Platform_ChoosePresentation() {}
