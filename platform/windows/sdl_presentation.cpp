// How SDL presents the window on this system: as SDL chooses.
#include "platform/platform.h"

// SDL 1.2 is built into the program and draws the window itself.
void Platform_ChoosePresentation() {}
