// The SDL window as the window system sees it: its X11 id, the maximise after an error dialog, and
// its full-screen input grab, let go while a box is up. SDL 1.2 keeps the picture in a window of its
// own inside a top-level window, with one more window for full screen; SDL 1.2 over SDL 2 has one
// window for all three and names only that one.
#include <SDL/SDL.h>
#include <SDL/SDL_syswm.h>
#include <X11/Xatom.h>

#include "platform/platform.h"
#include "platform/x11/x11_sdl_window.h"

namespace {

std::optional<SDL_SysWMinfo> sdlWindowInfo() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return std::nullopt;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWMInfo(&info) != 1 || info.subsystem != SDL_SYSWM_X11 || info.info.x11.display == nullptr ||
      info.info.x11.window == None) {
    return std::nullopt;
  }
  return info;
}

// The window that the window manager sees and the keyboard focus goes to.
Window TopLevelWindow(const SDL_SysWMinfo& info) {
  return info.info.x11.wmwindow != None ? info.info.x11.wmwindow : info.info.x11.window;
}

// The window that covers the screen in full screen.
Window FullScreenWindow(const SDL_SysWMinfo& info) {
  return info.info.x11.fswindow != None ? info.info.x11.fswindow : info.info.x11.window;
}

bool ShowsFullScreen() {
  const SDL_Surface* surface = SDL_GetVideoSurface();
  return surface != nullptr && (surface->flags & SDL_FULLSCREEN) != 0;
}

}  // namespace

bool X11_WindowManagerRuns(Display* display) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* value = nullptr;
  const bool named =
      XGetWindowProperty(display, DefaultRootWindow(display), XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False),
                         0, 1, False, XA_WINDOW, &type, &format, &count, &remaining, &value) == Success &&
      count == 1;
  if (value != nullptr) XFree(value);
  return named;
}

std::optional<Window> X11_SdlWindow() {
  const std::optional<SDL_SysWMinfo> info = sdlWindowInfo();
  if (!info) return std::nullopt;
  return TopLevelWindow(*info);
}

Display* X11_Sdl12Display() {
  const std::optional<SDL_SysWMinfo> info = sdlWindowInfo();
  return info && info->info.x11.fswindow != None ? info->info.x11.display : nullptr;
}

void Platform_MaximiseWindow() {
  const std::optional<SDL_SysWMinfo> info = sdlWindowInfo();
  if (!info) return;
  // On the main thread, the only one that uses SDL's connection to the X server.
  Display* display = info->info.x11.display;
  if (ShowsFullScreen()) {
    // In full screen the picture lies in a window of its own over the whole screen, which is the
    // one to bring to the front. The top-level window is left alone: raised, it would cover the
    // picture, and maximised by the window manager it would stay so back in the window.
    // Synced, so that a box shown after this returns comes up in front of it.
    XRaiseWindow(display, FullScreenWindow(*info));
    XSync(display, False);
    return;
  }
  const Window window = TopLevelWindow(*info);
  XEvent request{};
  request.xclient.type = ClientMessage;
  request.xclient.window = window;
  request.xclient.message_type = XInternAtom(display, "_NET_WM_STATE", False);
  request.xclient.format = 32;
  request.xclient.data.l[0] = 1;  // add
  request.xclient.data.l[1] = static_cast<long>(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False));
  request.xclient.data.l[2] = static_cast<long>(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False));
  request.xclient.data.l[3] = 1;  // from an application
  XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &request);
  XMapRaised(display, window);
  XFlush(display);
}

void Platform_PlaceFullScreenWindow() {
  const std::optional<SDL_SysWMinfo> info = sdlWindowInfo();
  // SDL 1.2 puts its full-screen window there itself, and a window manager places the one window of
  // SDL over SDL 2.
  const SDL_Surface* surface = SDL_GetVideoSurface();
  if (!info || surface == nullptr || info->info.x11.fswindow != None || X11_WindowManagerRuns(info->info.x11.display)) {
    return;
  }
  // SDL over SDL 2 sizes a window that is already in full screen only through the window manager.
  Display* display = info->info.x11.display;
  XMoveResizeWindow(display, info->info.x11.window, 0, 0, static_cast<unsigned>(surface->w),
                    static_cast<unsigned>(surface->h));
  XRaiseWindow(display, info->info.x11.window);
  XFlush(display);
}

void Platform_ReleaseInputGrab() {
  const std::optional<SDL_SysWMinfo> info = sdlWindowInfo();
  if (!info) return;
  // Ungrabbing what this connection does not hold does nothing, so it is safe on every pass.
  Display* display = info->info.x11.display;
  XUngrabKeyboard(display, CurrentTime);
  XUngrabPointer(display, CurrentTime);
  XFlush(display);
}

void Platform_RestoreInputGrab() {
  const std::optional<SDL_SysWMinfo> info = sdlWindowInfo();
  if (!info || !ShowsFullScreen()) return;
  // The grabs SDL's full screen takes: the pointer kept inside the picture's window, the keyboard
  // on the top-level window that receives the key events.
  Display* display = info->info.x11.display;
  XGrabPointer(display, info->info.x11.window, True, 0, GrabModeAsync, GrabModeAsync, info->info.x11.window, None,
               CurrentTime);
  XGrabKeyboard(display, TopLevelWindow(*info), True, GrabModeAsync, GrabModeAsync, CurrentTime);
  XFlush(display);
}
