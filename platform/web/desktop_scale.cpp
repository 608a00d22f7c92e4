// The desktop's scale in the page: the page itself shows the canvas at the device's pixels.
#include "platform/platform.h"

int Platform_DesktopScale() { return 1; }
