// Presentation of displayPage in the window, on the main thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

void Display_Present();

// Full-screen toggles requested by Alt+Enter; main thread only.
extern int fullScreenRequests;
// 0 window, 1 full screen at the closest mode, 2 at the closest 4:3 mode. Written by the main
// thread; the error report on the program thread reads it.
extern std::atomic<int> fullScreenMode;

// Reads the full-screen video modes once (start-up).
void Display_ReadVideoModes();

struct VideoMode {
  int width;
  int height;
};

// The full-screen video modes in the order the platform lists them; empty when it allows any
// size or has none. Main thread only.
extern std::vector<VideoMode> videoModes;

// Indices into a mode list of the full-screen candidates for a picture; -1 when there is none.
struct FullScreenChoice {
  int closest = -1;
  int closestFourByThree = -1;
};

// Among the modes at least 640 wide that hold the picture (doubled when at most 512 x 384), the
// one nearest in width plus height, and the nearest whose width / 4 equals its height / 3;
// ties go to the mode listed later.
FullScreenChoice Display_ChooseFullScreenModes(const std::vector<VideoMode>& modes, int pictureWidth,
                                               int pictureHeight);

// Whole-window updates made so far; main thread only.
extern uint64_t displayUpdateCount;
