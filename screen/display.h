// Presentation of displayPage in the window, on the main thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

// Presents displayPage when it changed, taking a full-screen step first when one was asked for; a
// full-screen surface that SDL shows left full screen by itself (SDL_FULLSCREEN cleared) takes the
// display back to the window before that step, and a full-screen video mode that cannot be set takes
// it back to the window too. False when the window's video mode cannot be set (SDL_GetError tells
// why): the caller ends the program, and nothing is presented again.
[[nodiscard]] bool Display_Present();

// How many video modes the display has set so far. SDL forgets the keys held down whenever it sets
// one, so the main loop has the keyboard look again after each. Main thread only.
uint32_t Display_VideoModeCount();

// Asks for one more step of the full-screen cycle (Alt+Enter); the next presentation takes it.
// Main thread only.
void Display_RequestFullScreenToggle();
// Steps asked for and not yet taken. Main thread only.
int Display_FullScreenRequests();
// Forgets the steps asked for, for a program that drives the runtime afresh many times in one
// process (a unit-test fixture, a fuzz target).
void Display_DropFullScreenRequests();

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

// The picture scale: each pixel of the picture is shown as a square of scale x scale pixels of the
// window's surface, a whole number from 1 to 8.
constexpr int kPictureScaleMin = 1;
constexpr int kPictureScaleMax = 8;

// The picture scale in the window: a scale from 1 to 8 (one outside is taken to the nearest), or
// kDesktopScale for the desktop's (Platform_DesktopScale), asked again on every presentation so that
// the window follows the desktop, or the monitor it is moved to. 1 until it is set. Main thread only.
constexpr int kDesktopScale = 0;
void Display_SetWindowScale(int scale);

// The largest whole scale, from 1 to 8, at which the picture fits in the mode; centred there.
int Display_FullScreenScale(int pictureWidth, int pictureHeight, const VideoMode& mode);

// Among the modes at least 640 wide that hold the picture (a picture of at most 512 x 384 doubled),
// the one nearest in width plus height, and the nearest whose width / 4 equals its height / 3;
// ties go to the mode listed later.
FullScreenChoice Display_ChooseFullScreenModes(const std::vector<VideoMode>& modes, int pictureWidth,
                                               int pictureHeight);
