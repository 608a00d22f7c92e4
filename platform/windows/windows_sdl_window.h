// The Windows window behind the SDL video surface, for the platform's own uses.
#pragma once

#include <windows.h>

// The window that SDL created, while SDL video runs; nullptr otherwise.
HWND Windows_SdlWindow();
