// Presentation of displayPage in the window, on the main thread.
#pragma once

#include <atomic>
#include <cstdint>

void Display_Present();

// Full-screen toggles requested by Alt+Enter; main thread only.
extern int fullScreenRequests;
// 0 window, 1 full screen at the closest mode, 2 at the closest 4:3 mode. Written by the main
// thread; the error report on the program thread reads it.
extern std::atomic<int> fullScreenMode;

// Reads the full-screen video modes once (start-up).
void Display_ReadVideoModes();
