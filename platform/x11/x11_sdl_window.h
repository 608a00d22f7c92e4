// The X11 window behind the SDL video surface, for the platform's own uses of it.
#pragma once

#include <X11/Xlib.h>

#include <optional>

// The top-level window that SDL created, when SDL video runs on X11; nullopt otherwise.
std::optional<Window> X11_SdlWindow();
