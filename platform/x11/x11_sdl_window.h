// The X11 window behind the SDL video surface, and the window manager around it, for the platform's own uses.
#pragma once

#include <X11/Xlib.h>

#include <optional>

// The top-level window that SDL created, when SDL video runs on X11; nullopt otherwise.
std::optional<Window> X11_SdlWindow();

// SDL's own connection to the X server, which only the main thread uses, where SDL 1.2 itself runs: it keeps
// a full-screen window of its own, and reads key presses through an input method that it opens on this
// connection. nullptr under SDL 1.2 over SDL 2, whose connection the platform leaves alone, and where SDL
// video does not run on X11.
Display* X11_Sdl12Display();

// Whether a window manager that follows the desktop conventions runs on the display (it names its
// check window on the root).
bool X11_WindowManagerRuns(Display* display);
