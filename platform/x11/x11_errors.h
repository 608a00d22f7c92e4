// Xlib errors on the platform's own connections: tolerated there, passed on for every other connection.
#pragma once

#include <X11/Xlib.h>

// From now on a failed request on display (a window gone before the focus returns to it, a font that
// does not exist) is ignored instead of ending the process through Xlib's default handler, and a
// lost connection writes nothing on the standard error stream.
void X11_TolerateErrors(Display* display);

// Before XCloseDisplay: the display's pointer may be reused by the next connection.
void X11_ForgetDisplay(Display* display);
