// How SDL presents the window in the browser: the page's canvas, drawn by the browser's SDL itself.
#include "platform/platform.h"

// SDL puts each update on the canvas; there is nothing to choose.
void Platform_ChoosePresentation() {}
