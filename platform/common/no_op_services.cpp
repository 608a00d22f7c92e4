// The services that only X11 needs done: on Windows and in the browser SDL and the system do them
// themselves, so those builds take these, which do nothing.
#include "platform/platform.h"

// SDL's own choice is the only driver there is: the system's windows, or the page's canvas. Without a
// display it fails by itself, with no terminal driver to fall back to.
void Platform_ChooseVideoDriver() {}

// SDL draws the window itself (built into the program on Windows, the SDL layer on the page's
// canvas): there is no other library under it to choose for.
void Platform_ChoosePresentation() {}

// The system's sound library and Web Audio write nothing on the standard streams.
void Platform_QuietSoundLibrary() {}

// The system's full-screen window and the browser's full-screen canvas cover the whole screen.
void Platform_PlaceFullScreenWindow() {}

// A full-screen window holds no keyboard or pointer grab there: the system's boxes, in front of every
// window, and the page's dialog take the keys while they are up.
void Platform_ReleaseInputGrab() {}
void Platform_RestoreInputGrab() {}
