// The modal box: a small Xlib dialog on a connection of its own, used by the calling thread alone,
// so that only that thread waits while the SDL window goes on being served.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <poll.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <vector>

#include "platform/private/backend_box.h"
#include "platform/x11/x11_errors.h"
#include "platform/x11/x11_sdl_window.h"

namespace {

constexpr int kMarginPixels = 16;
constexpr int kLineGapPixels = 2;
constexpr int kMinimumWidthPixels = 200;
constexpr int kButtonMinimumWidthPixels = 72;
constexpr int kButtonPaddingPixels = 7;
constexpr int kButtonGapPixels = 12;
constexpr int kFocusedBorderPixels = 3;
constexpr int kFocusMarkInsetPixels = 5;
// A window manager draws the caption in a title-bar font of its own, often bold and wider than the
// dialog's, beside its buttons: the dialog leaves room for twice the caption in its own font and
// three buttons.
constexpr int kTitleFontWidthFactor = 2;
constexpr int kTitleBarButtonsPixels = 3 * 24;
// _MOTIF_WM_HINTS: the flag that says the functions field is set, and the one function offered.
constexpr long kMotifHintsFunctions = 1L << 0;
constexpr long kMotifFunctionMove = 1L << 2;
// How soon after another window is shown a move of the focus to it counts as that program's own.
constexpr std::chrono::milliseconds kFocusTakenAfterShowing{1000};

struct Button {
  std::string label;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  bool contains(int pointX, int pointY) const {
    return pointX >= x && pointX < x + width && pointY >= y && pointY < y + height;
  }
};

struct Colours {
  unsigned long face;
  unsigned long text;
  unsigned long light;
  unsigned long shadow;
};

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  lines.push_back(text.substr(start));
  return lines;
}

unsigned long greyPixel(Display* display, unsigned short level, unsigned long fallback) {
  XColor wanted{};
  wanted.red = wanted.green = wanted.blue = level;
  wanted.flags = DoRed | DoGreen | DoBlue;
  return XAllocColor(display, DefaultColormap(display, DefaultScreen(display)), &wanted) != 0 ? wanted.pixel : fallback;
}

// Plain colours of the default visual; where no grey can be had the face is white and the shadow black.
Colours dialogColours(Display* display) {
  const unsigned long white = WhitePixel(display, DefaultScreen(display));
  const unsigned long black = BlackPixel(display, DefaultScreen(display));
  return Colours{greyPixel(display, 0xC0C0, white), black, white, greyPixel(display, 0x8080, black)};
}

// The dialog's font: "fixed" is on every X server with core fonts; failing that, any plain font, and
// failing that the server's own default font, which the default GC already carries.
class DialogFont {
 public:
  explicit DialogFont(Display* connection) : display(connection) {
    for (const char* name : {"fixed", "-*-*-medium-r-normal--*-*-*-*-*-*-iso8859-1"}) {
      metrics = XLoadQueryFont(display, name);
      if (metrics != nullptr) {
        loaded = true;
        return;
      }
    }
    metrics = XQueryFont(display, XGContextFromGC(DefaultGC(display, DefaultScreen(display))));
  }
  ~DialogFont() {
    if (loaded) {
      XFreeFont(display, metrics);
    } else if (metrics != nullptr) {
      XFreeFontInfo(nullptr, metrics, 1);
    }
  }
  DialogFont(const DialogFont&) = delete;
  DialogFont& operator=(const DialogFont&) = delete;

  XFontStruct* get() const { return metrics; }
  // Sets the font on gc; a GC keeps the server's default font when none could be loaded.
  void applyTo(GC gc) const {
    if (loaded) XSetFont(display, gc, metrics->fid);
  }

 private:
  Display* display;
  XFontStruct* metrics = nullptr;
  bool loaded = false;
};

void setAtomProperty(Display* display, Window window, const char* property, const char* value) {
  const Atom atom = XInternAtom(display, value, False);
  XChangeProperty(display, window, XInternAtom(display, property, False), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&atom), 1);
}

// What a box offers: its buttons, and the one that Escape and the window manager's close choose.
// Without that one the box has no dismissal: Escape and a close do nothing, and window managers
// that read the Motif hints draw no close box.
struct BoxButtons {
  std::vector<std::string> labels;
  std::optional<size_t> dismissal;
};

// One dialog window, from creation to the answer.
class MessageBox {
 public:
  MessageBox(Display* connection, const DialogFont& dialogFont, const std::string& caption, const std::string& text,
             BoxButtons offered, const bool& connectionLost)
      : display(connection),
        font(dialogFont),
        metrics(*dialogFont.get()),
        lines(splitLines(text)),
        dismissal(offered.dismissal),
        colours(dialogColours(connection)),
        lost(connectionLost) {
    layOut(std::move(offered.labels), caption);
    XGetInputFocus(display, &previousFocus, &previousRevert);
    createWindow(caption);
  }

  ~MessageBox() {
    returnFocus();
    XFreeGC(display, gc);
    XDestroyWindow(display, window);
  }

  MessageBox(const MessageBox&) = delete;
  MessageBox& operator=(const MessageBox&) = delete;

  // Blocks until a button is chosen and gives its index; nullopt when the box fails first (its
  // connection lost, its window destroyed).
  std::optional<size_t> run() {
    // The root's notices tell the box of other windows shown while it is up.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XMapRaised(display, window);
    while (!lost && !windowGone) {
      // XNextEvent on a connection that has just been lost reads an event that is not there.
      if (!waitForEvent()) continue;
      XEvent event;
      XNextEvent(display, &event);
      if (const std::optional<size_t> answer = handle(event)) return answer;
    }
    return std::nullopt;
  }

 private:
  int textWidth(const std::string& text) const {
    return XTextWidth(&metrics, text.data(), static_cast<int>(text.size()));
  }

  // True when an event is queued; false after a wait that may have ended with the connection lost.
  bool waitForEvent() {
    if (XPending(display) > 0) return true;
    pollfd readable{ConnectionNumber(display), POLLIN, 0};
    poll(&readable, 1, -1);
    return false;
  }

  void layOut(std::vector<std::string> labels, const std::string& caption) {
    lineStepPixels = metrics.ascent + metrics.descent + kLineGapPixels;
    int textWidthPixels = 0;
    for (const std::string& line : lines) textWidthPixels = std::max(textWidthPixels, textWidth(line));
    const int buttonHeight = metrics.ascent + metrics.descent + 2 * kButtonPaddingPixels;
    int rowWidth = 0;
    for (std::string& label : labels) {
      Button button;
      button.width = std::max(kButtonMinimumWidthPixels, textWidth(label) + 4 * kButtonPaddingPixels);
      button.height = buttonHeight;
      button.label = std::move(label);
      rowWidth += button.width + (buttons.empty() ? 0 : kButtonGapPixels);
      buttons.push_back(std::move(button));
    }
    widthPixels = std::max({kMinimumWidthPixels, textWidthPixels + 2 * kMarginPixels, rowWidth + 2 * kMarginPixels,
                            kTitleFontWidthFactor * textWidth(caption) + kTitleBarButtonsPixels});
    const int buttonTop = kMarginPixels + static_cast<int>(lines.size()) * lineStepPixels + kMarginPixels;
    heightPixels = buttonTop + buttonHeight + kMarginPixels;
    int x = (widthPixels - rowWidth) / 2;
    for (Button& button : buttons) {
      button.x = x;
      button.y = buttonTop;
      x += button.width + kButtonGapPixels;
    }
  }

  struct Area {
    int x;
    int y;
    int width;
    int height;
  };

  // The box is centred on the program's window where there is one: in full screen at a video mode
  // smaller than the screen, only that window's part of the screen is on view.
  Area centreArea(std::optional<Window> owner) const {
    const int screen = DefaultScreen(display);
    const Area wholeScreen{0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen)};
    XWindowAttributes attributes{};
    int x = 0;
    int y = 0;
    Window child = None;
    if (!owner || XGetWindowAttributes(display, *owner, &attributes) == 0 || attributes.map_state != IsViewable ||
        !XTranslateCoordinates(display, *owner, RootWindow(display, screen), 0, 0, &x, &y, &child)) {
      return wholeScreen;
    }
    return {x, y, attributes.width, attributes.height};
  }

  void createWindow(const std::string& caption) {
    const int screen = DefaultScreen(display);
    XSetWindowAttributes attributes{};
    attributes.background_pixel = colours.face;
    attributes.border_pixel = colours.text;
    attributes.event_mask =
        ExposureMask | KeyPressMask | ButtonPressMask | ButtonReleaseMask | StructureNotifyMask | FocusChangeMask;
    const std::optional<Window> owner = X11_SdlWindow();
    const Area over = centreArea(owner);
    const int x = std::max(0, over.x + (over.width - widthPixels) / 2);
    const int y = std::max(0, over.y + (over.height - heightPixels) / 2);
    window = XCreateWindow(display, RootWindow(display, screen), x, y, static_cast<unsigned>(widthPixels),
                           static_cast<unsigned>(heightPixels), 1, CopyFromParent, InputOutput, CopyFromParent,
                           CWBackPixel | CWBorderPixel | CWEventMask, &attributes);

    XStoreName(display, window, caption.c_str());
    XSetIconName(display, window, caption.c_str());
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False),
                    XInternAtom(display, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(caption.data()), static_cast<int>(caption.size()));

    // A fixed size at the centre of the screen: the window manager is asked not to resize or move it.
    XSizeHints* size = XAllocSizeHints();
    if (size != nullptr) {
      size->flags = USPosition | PPosition | PSize | PMinSize | PMaxSize;
      size->x = x;
      size->y = y;
      size->width = size->min_width = size->max_width = widthPixels;
      size->height = size->min_height = size->max_height = heightPixels;
      XSetWMNormalHints(display, window, size);
      XFree(size);
    }
    XWMHints* hints = XAllocWMHints();
    if (hints != nullptr) {
      hints->flags = InputHint | StateHint;
      hints->input = True;
      hints->initial_state = NormalState;
      XSetWMHints(display, window, hints);
      XFree(hints);
    }
    // The close stays among the protocols even where none is offered, so that a window manager that
    // closes anyway sends a message (which such a box ignores) instead of killing the connection.
    deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    XSetWMProtocols(display, window, &deleteWindow, 1);
    if (!dismissal) offerMoveOnly();
    setAtomProperty(display, window, "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_DIALOG");
    setAtomProperty(display, window, "_NET_WM_STATE", "_NET_WM_STATE_ABOVE");
    if (owner) XSetTransientForHint(display, window, *owner);

    gc = XCreateGC(display, window, 0, nullptr);
    font.applyTo(gc);
  }

  // Window managers that read the Motif hints then draw no close box, nor resize or minimise.
  void offerMoveOnly() {
    const long hints[5] = {kMotifHintsFunctions, kMotifFunctionMove, 0, 0, 0};
    const Atom motifHints = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    XChangeProperty(display, window, motifHints, motifHints, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(hints), 5);
  }

  std::optional<size_t> handle(XEvent& event) {
    switch (event.type) {
      case DestroyNotify: windowGone = windowGone || event.xdestroywindow.window == window; return std::nullopt;
      case MapNotify:
        if (event.xmap.window == window) {
          // With no window manager nobody else hands the new window the keyboard.
          XSetInputFocus(display, window, RevertToParent, CurrentTime);
        } else if (!event.xmap.override_redirect) {
          // A window shown while the box is up, such as the program's first window, stays behind it.
          otherWindowShown = std::chrono::steady_clock::now();
          XRaiseWindow(display, window);
        }
        return std::nullopt;
      case ConfigureNotify:
        // Without a window manager SDL over SDL 2 raises its full-screen window when it gets the
        // keyboard back, which can fall just after the next box is shown: the box comes back on top.
        if (event.xconfigure.event != window && event.xconfigure.window != window &&
            !event.xconfigure.override_redirect && !X11_WindowManagerRuns(display)) {
          XRaiseWindow(display, window);
        }
        return std::nullopt;
      case FocusOut:
        // SDL over SDL 2 gives the keyboard to its window right after showing it when no window
        // manager runs; the box takes it back. A focus moved later, by the operator's choice, stays.
        if (event.xfocus.window == window && event.xfocus.mode == NotifyNormal && otherWindowShown &&
            std::chrono::steady_clock::now() - *otherWindowShown < kFocusTakenAfterShowing &&
            !X11_WindowManagerRuns(display)) {
          XSetInputFocus(display, window, RevertToParent, CurrentTime);
        }
        return std::nullopt;
      case Expose:
        if (event.xexpose.count == 0) draw();
        return std::nullopt;
      case KeyPress: return pressKey(event.xkey);
      case ButtonPress:
        if (event.xbutton.button == Button1) {
          pressedButton = buttonAt(event.xbutton.x, event.xbutton.y);
          if (pressedButton) focusedButton = *pressedButton;
          draw();
        }
        return std::nullopt;
      case ButtonRelease:
        if (event.xbutton.button == Button1 && pressedButton) {
          const std::optional<size_t> released = buttonAt(event.xbutton.x, event.xbutton.y);
          const std::optional<size_t> chosen = released == pressedButton ? released : std::nullopt;
          pressedButton.reset();
          draw();
          return chosen;
        }
        return std::nullopt;
      case ClientMessage:
        if (event.xclient.message_type == protocols && static_cast<Atom>(event.xclient.data.l[0]) == deleteWindow) {
          return dismissal;
        }
        return std::nullopt;
      default: return std::nullopt;
    }
  }

  std::optional<size_t> pressKey(XKeyEvent& key) {
    char typed[8] = {};
    KeySym symbol = NoSymbol;
    const int length = XLookupString(&key, typed, sizeof typed, &symbol, nullptr);
    switch (symbol) {
      case XK_Return:
      case XK_KP_Enter:
      case XK_space: return focusedButton;
      case XK_Escape: return dismissal;
      case XK_Tab:
      case XK_Right:
      case XK_Down: moveFocus(1); return std::nullopt;
      case XK_ISO_Left_Tab:
      case XK_Left:
      case XK_Up: moveFocus(buttons.size() - 1); return std::nullopt;
      default: break;
    }
    // A button answers to the first letter of its label ("Y" for Yes, "N" for No).
    if (length == 1) {
      const int letter = std::tolower(static_cast<unsigned char>(typed[0]));
      for (size_t i = 0; i < buttons.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(buttons[i].label[0])) == letter) return i;
      }
    }
    return std::nullopt;
  }

  void moveFocus(size_t step) {
    focusedButton = (focusedButton + step) % buttons.size();
    draw();
  }

  std::optional<size_t> buttonAt(int x, int y) const {
    for (size_t i = 0; i < buttons.size(); ++i) {
      if (buttons[i].contains(x, y)) return i;
    }
    return std::nullopt;
  }

  void draw() {
    XSetLineAttributes(display, gc, 1, LineSolid, CapButt, JoinMiter);
    XSetForeground(display, gc, colours.face);
    XFillRectangle(display, window, gc, 0, 0, static_cast<unsigned>(widthPixels), static_cast<unsigned>(heightPixels));
    XSetForeground(display, gc, colours.text);
    int baseline = kMarginPixels + metrics.ascent;
    for (const std::string& line : lines) {
      XDrawString(display, window, gc, kMarginPixels, baseline, line.data(), static_cast<int>(line.size()));
      baseline += lineStepPixels;
    }
    for (size_t i = 0; i < buttons.size(); ++i) drawButton(buttons[i], i == focusedButton, pressedButton == i);
    XFlush(display);
  }

  // The focused button is the one Enter answers: it carries the thick border and the dotted focus mark.
  void drawButton(const Button& button, bool focused, bool pressed) {
    const int border = focused ? kFocusedBorderPixels : 1;
    XSetForeground(display, gc, colours.text);
    for (int inset = 0; inset < border; ++inset) {
      XDrawRectangle(display, window, gc, button.x + inset, button.y + inset,
                     static_cast<unsigned>(button.width - 1 - 2 * inset),
                     static_cast<unsigned>(button.height - 1 - 2 * inset));
    }
    const int left = button.x + border;
    const int top = button.y + border;
    const int right = button.x + button.width - 1 - border;
    const int bottom = button.y + button.height - 1 - border;
    XSetForeground(display, gc, pressed ? colours.shadow : colours.light);
    XDrawLine(display, window, gc, left, top, right, top);
    XDrawLine(display, window, gc, left, top, left, bottom);
    XSetForeground(display, gc, pressed ? colours.light : colours.shadow);
    XDrawLine(display, window, gc, left, bottom, right, bottom);
    XDrawLine(display, window, gc, right, top, right, bottom);

    const int shift = pressed ? 1 : 0;
    XSetForeground(display, gc, colours.text);
    const int labelX = button.x + (button.width - textWidth(button.label)) / 2 + shift;
    const int labelY = button.y + (button.height + metrics.ascent - metrics.descent) / 2 + shift;
    XDrawString(display, window, gc, labelX, labelY, button.label.data(), static_cast<int>(button.label.size()));
    if (focused) {
      XSetLineAttributes(display, gc, 1, LineOnOffDash, CapButt, JoinMiter);
      XDrawRectangle(display, window, gc, button.x + kFocusMarkInsetPixels, button.y + kFocusMarkInsetPixels,
                     static_cast<unsigned>(button.width - 1 - 2 * kFocusMarkInsetPixels),
                     static_cast<unsigned>(button.height - 1 - 2 * kFocusMarkInsetPixels));
      XSetLineAttributes(display, gc, 1, LineSolid, CapButt, JoinMiter);
    }
  }

  // The window that had the keyboard before the dialog gets it back, unless the operator has moved on.
  void returnFocus() {
    Window focused = None;
    int revert = 0;
    XGetInputFocus(display, &focused, &revert);
    if (focused != window || previousFocus == None) return;
    XSetInputFocus(display, previousFocus, previousRevert, CurrentTime);
  }

  Display* display;
  const DialogFont& font;
  XFontStruct& metrics;
  std::vector<std::string> lines;
  std::vector<Button> buttons;
  std::optional<size_t> dismissal;
  size_t focusedButton = 0;
  std::optional<size_t> pressedButton;
  Colours colours;
  const bool& lost;
  bool windowGone = false;
  std::optional<std::chrono::steady_clock::time_point> otherWindowShown;
  int widthPixels = 0;
  int heightPixels = 0;
  int lineStepPixels = 0;
  Window window = None;
  GC gc = nullptr;
  Atom protocols = None;
  Atom deleteWindow = None;
  Window previousFocus = None;
  int previousRevert = RevertToParent;
};

// Set by Xlib when a box's connection is lost: the box then fails instead of ending the process.
void noteConnectionLost(Display*, void* lost) { *static_cast<bool*>(lost) = true; }

// The chosen button's index; nullopt when no dialog can be shown or it fails before an answer.
std::optional<size_t> showMessageBox(const std::string& caption, const std::string& text, BoxButtons offered) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return std::nullopt;
  X11_TolerateErrors(display);
  bool lost = false;
  XSetIOErrorExitHandler(display, noteConnectionLost, &lost);
  std::optional<size_t> answer;
  {
    const DialogFont font(display);
    if (font.get() != nullptr) {
      MessageBox box(display, font, caption, text, std::move(offered), lost);
      answer = box.run();
    }
  }
  XSync(display, False);
  X11_ForgetDisplay(display);
  XCloseDisplay(display);
  return answer;
}

}  // namespace

std::optional<size_t> Backend_ShowBox(const std::string& caption, const std::string& text, BoxKind kind) {
  if (kind == BoxKind::Question) return showMessageBox(caption, text, {{"Yes", "No"}, std::nullopt});
  return showMessageBox(caption, text, {{"OK"}, 0});
}
