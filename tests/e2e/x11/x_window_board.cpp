// The board's X window: focus, keys through the server, the close box, its screen read back.
#include "e2e/x11/x_window_board.h"

#include <stdexcept>

namespace e2e {
namespace {

// The key as xdotool names it, held with the modifiers ("ctrl+Pause", "n").
std::string XKeyName(Key key, unsigned modifiers) {
  // Modifiers come first, always in the order ctrl, alt, shift: 'n' with kShift and kCtrl gives
  // "ctrl+shift+n".
  std::string name;
  if (modifiers & kCtrl) name += "ctrl+";
  if (modifiers & kAlt) name += "alt+";
  if (modifiers & kShift) name += "shift+";
  if (key.named) {
    switch (*key.named) {
      case NamedKey::Enter: return name + "Return";
      case NamedKey::Escape: return name + "Escape";
      case NamedKey::Tab: return name + "Tab";
      case NamedKey::Backspace: return name + "BackSpace";
      case NamedKey::Pause: return name + "Pause";
      case NamedKey::ScrollLock: return name + "Scroll_Lock";
    }
  }
  // Letters and digits are their own key names; punctuation has to be spelled out below.
  const char c = key.character;
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return name + c;
  switch (c) {
    case ' ': return name + "space";
    case ',': return name + "comma";
    case '.': return name + "period";
    case '-': return name + "minus";
    case '/': return name + "slash";
    case ';': return name + "semicolon";
    // A character without a name here throws, so a test cannot go on as if the key had been
    // pressed.
    default: throw std::invalid_argument("no X key for " + std::string(1, c));
  }
}

std::unique_ptr<xharness::XServer> ServerFor(const Desktop& desktop) {
  // Video modes take precedence: a desktop that names them has its screen size ignored here.
  if (!desktop.videoModes.empty()) return std::make_unique<xharness::XServer>(desktop.videoModes);
  return desktop.screen ? std::make_unique<xharness::XServer>(*desktop.screen) : std::make_unique<xharness::XServer>();
}

}  // namespace

// Members are initialised in the order the class declares them, so ownServer must stay declared
// before x, which refers to the server it owns.
XWindowBoard::XWindowBoard(const Desktop& shownOn) : desktop(shownOn), ownServer(ServerFor(shownOn)), x(*ownServer) {}

bool XWindowBoard::found(xharness::WindowId boardWindow, std::optional<xharness::PixelArea> client) {
  // Window and area are stored before the focus is tried, so they stay set even when this returns
  // false.
  window = boardWindow;
  screen = client;
  return focusOn(*window);
}

bool XWindowBoard::windowOpen() { return window && x.windowExists(*window); }

bool XWindowBoard::focus() { return window && focusOn(*window); }

std::optional<Picture> XWindowBoard::shoot() {
  if (!window) return std::nullopt;
  // With a client area named, only that part is read, which leaves out a frame drawn around the
  // board.
  return screen ? x.windowPixels(*window, *screen) : x.windowPixels(*window);
}

// The window's pixels are the device's.
std::optional<Picture> XWindowBoard::shootAsShown() { return shoot(); }

// The root window is the whole screen, so this works before the board's window is found.
std::optional<Picture> XWindowBoard::shootScreen() { return x.windowPixels(x.rootWindow()); }

// Typing names no window: the keys reach whichever one has the focus, so focus must be right
// beforehand.
bool XWindowBoard::type(const std::string& text) { return x.type(text); }

// Zero delay sends the keys without a pause between them, and "--" keeps text that begins with a
// dash from being read as an option.
bool XWindowBoard::flood(const std::string& text) { return x.xdotool({"type", "--delay", "0", "--", text}); }

bool XWindowBoard::press(Key key, unsigned modifiers) { return x.key(XKeyName(key, modifiers)); }

bool XWindowBoard::close() { return window && x.closeWindow(*window); }

bool XWindowBoard::boxOpen() { return !x.windowsMatching(kBoxCaptions).empty(); }

}  // namespace e2e
