// How SDL presents the window where its 1.2 interface runs over SDL 2 (sdl12-compat): without
// OpenGL, unless the user has chosen otherwise. SDL 1.2 itself reads none of these settings.
#include <cstdlib>

#include "platform/platform.h"

namespace {

// Over SDL 2 the window is drawn through a renderer, by default OpenGL, which on a display without
// a graphics card is Mesa's software rasteriser with a thread for every processor core. The board
// shows one 640 x 480 picture at its own size, so SDL 2's plain software renderer, copying into the
// X server's shared memory, does the same work with no thread of its own. Vertical sync would hold
// the main thread in every presentation, and its passes are timed by the main loop alone. Full
// screen over SDL 2 is at the desktop's size, a smaller video mode's picture scaled up to it:
// blending neighbouring pixels would blur the text and cost more than taking the nearest.
constexpr const char* kSettings[][2] = {
    {"SDL12COMPAT_OPENGL_SCALING", "0"},      // no OpenGL context for scaling the picture
    {"SDL_RENDER_DRIVER", "software"},        // SDL 2's renderer without OpenGL
    {"SDL_FRAMEBUFFER_ACCELERATION", "0"},    // the window's surface without an OpenGL texture under it
    {"SDL12COMPAT_SYNC_TO_VBLANK", "0"},      // presentations return at once
    {"SDL12COMPAT_SCALE_METHOD", "nearest"},  // a picture scaled up keeps its cells' sharp pixels
};

}  // namespace

void Platform_ChoosePresentation() {
  for (const auto& [name, value] : kSettings) setenv(name, value, 0);  // 0: what the user set stays
}
