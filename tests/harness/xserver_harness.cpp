// The harness's private Xvfb and what it does with the windows on it: find, read back, focus, type, close.
#include "harness/xserver_harness.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "harness/child_process.h"
#include "harness/xorg_dummy_config.h"

namespace xharness {
namespace {

using namespace std::chrono_literals;

constexpr Milliseconds serverStartTimeout = 15s;
// Bounds the wait in the destructor between the polite signal and the teardown of the server's
// process object.
constexpr Milliseconds serverStopTimeout = 3s;
constexpr Milliseconds toolTimeout = 10s;
// How long a focus change or a lock's indicator may take to show up after the request was made.
constexpr Milliseconds settleTimeout = 3s;
constexpr Milliseconds windowManagerTimeout = 10s;
// Kept as text because it goes to xdotool as a command-line argument.
constexpr const char* typingDelayMs = "30";

// A window that went away between two requests must not end the test process through Xlib's default
// handler; the failed request is seen through the flag instead.
std::atomic<int> lastErrorCode{0};
// Xlib reports errors some time after the request that caused them, so callers that read the flag
// call XSync first. The handler is one for the whole process, whichever server the display belongs
// to.
int rememberError(Display*, XErrorEvent* event) {
  lastErrorCode.store(event->error_code);
  return 0;
}

// Reads the server's display number from -displayfd, waiting at most timeout.
std::optional<int> readDisplayNumber(int fd, Milliseconds timeout) {
  // Fixed once, so that a number arriving in pieces or an interrupted poll cannot stretch the
  // total wait.
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  std::string received;
  while (received.find('\n') == std::string::npos) {
    const auto left = std::chrono::duration_cast<Milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left <= 0ms) return std::nullopt;
    pollfd ready{fd, POLLIN, 0};
    const int polled = poll(&ready, 1, static_cast<int>(left.count()));
    if (polled < 0 && errno == EINTR) continue;
    // Zero means that the time ran out, a negative value a real error; neither leaves a number to
    // read.
    if (polled <= 0) return std::nullopt;
    char chunk[32];
    const ssize_t got = read(fd, chunk, sizeof chunk);
    if (got <= 0) return std::nullopt;  // the server ended before it was ready
    received.append(chunk, static_cast<size_t>(got));
  }
  // The conversion stops at the newline: "9" and then "9\n" were joined above and give 99.
  return std::stoi(received);
}

// The map is eight rows, one for each modifier, of max_keypermod codes: with 4 keys per modifier,
// 32 entries are compared. Unused entries hold 0, so the caller must rule out code 0 first.
bool isModifierKey(Display* display, KeyCode code) {
  XModifierKeymap* modifiers = XGetModifierMapping(display);
  if (modifiers == nullptr) return false;
  bool found = false;
  for (int i = 0; i < 8 * modifiers->max_keypermod && !found; ++i) found = modifiers->modifiermap[i] == code;
  XFreeModifiermap(modifiers);
  return found;
}

// The key's code when the name is a lone modifier key: xdotool would press the modifier's first key
// (Shift_L) along with the named one (Shift_R). A keypad key goes by its code too: to reach the named
// symbol xdotool would press Num Lock itself, and leave it switched.
std::string exactKeyName(Display* display, const std::string& name) {
  // A combination such as ctrl+a goes to xdotool as written.
  if (name.find('+') != std::string::npos) return name;
  const KeySym symbol = XStringToKeysym(name.c_str());
  const KeyCode code = symbol != NoSymbol ? XKeysymToKeycode(display, symbol) : 0;
  const bool keypad = IsKeypadKey(symbol) != 0;
  // If Shift_R sits on code 62, the result is "62", while "a" stays "a". Code 0 means that no key
  // carries the symbol; the name is then passed on unchanged and xdotool decides what to do with
  // it.
  return code != 0 && (keypad || isModifierKey(display, code)) ? std::to_string(code) : name;
}

std::string propertyText(Display* display, Window window, Atom property) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  // The length counts units of 32 bits: 4096 of them are 16384 bytes, and a longer text is cut
  // there. A property the window lacks still gives Success, but with no data.
  if (XGetWindowProperty(display, window, property, 0, 4096, False, AnyPropertyType, &type, &format, &count, &remaining,
                         &data) != Success ||
      data == nullptr) {
    return {};
  }
  // Text is stored in 8-bit units; a property of another width gives an empty string. The bytes
  // come back undecoded.
  std::string text = format == 8 ? std::string(reinterpret_cast<char*>(data), count) : std::string();
  XFree(data);
  return text;
}

// The older property wins when both are set; the second request is made only when the first gave
// nothing.
std::string nameOf(Display* display, Window window) {
  std::string name = propertyText(display, window, XA_WM_NAME);
  if (name.empty()) name = propertyText(display, window, XInternAtom(display, "_NET_WM_NAME", False));
  return name;
}

// IsViewable asks more than being mapped: every ancestor must be mapped too. A window that is gone
// counts as not viewable.
bool viewable(Display* display, Window window) {
  XWindowAttributes attributes{};
  return XGetWindowAttributes(display, window, &attributes) != 0 && attributes.map_state == IsViewable;
}

// Goes depth first and lists a window before those inside it. The starting window itself is not
// tested. A child that does not match is still searched, since a match may lie deeper.
void collectMatching(Display* display, Window window, const std::regex& pattern, std::vector<WindowId>& found) {
  Window root = None;
  Window parent = None;
  Window* children = nullptr;
  unsigned int count = 0;
  // The window may have gone since its parent listed it; its branch is then skipped and the search
  // goes on.
  if (XQueryTree(display, window, &root, &parent, &children, &count) == 0) return;
  for (unsigned int i = 0; i < count; ++i) {
    const std::string name = nameOf(display, children[i]);
    if (!name.empty() && std::regex_match(name, pattern) && viewable(display, children[i])) {
      found.push_back(children[i]);
    }
    collectMatching(display, children[i], pattern, found);
  }
  if (children != nullptr) XFree(children);
}

// Scales a channel picked out by mask to 8 bits.
uint32_t channel(unsigned long pixel, unsigned long mask) {
  // Without this the loop below would find no set bit to stop at.
  if (mask == 0) return 0;
  int shift = 0;
  while (((mask >> shift) & 1UL) == 0) ++shift;
  // The mask moved down to bit 0 is also the channel's largest value. With mask 0xF800 the shift
  // is 11 and the largest value 31: a value of 31 becomes 255, and 16 becomes 16 * 255 / 31 = 131.
  const unsigned long widthMask = mask >> shift;
  const unsigned long value = (pixel & mask) >> shift;
  return static_cast<uint32_t>(value * 255UL / widthMask);
}

// The key that switches a lock, and the keyboard indicator that shows it.
struct LockNames {
  const char* key;
  const char* indicator;
};

// The two names differ because they go to different places: the key's symbol to xdotool through
// key(), the indicator's name to the keyboard extension in lockOn().
LockNames namesOf(LockKey lock) {
  switch (lock) {
    case LockKey::CapsLock: return {"Caps_Lock", "Caps Lock"};
    case LockKey::NumLock: return {"Num_Lock", "Num Lock"};
    case LockKey::ScrollLock: return {"Scroll_Lock", "Scroll Lock"};
  }
  return {"", ""};
}

}  // namespace

// The condition is tested before the clock, so it runs at least once even with a timeout of zero,
// and once more after the last sleep. With 250 ms and an interval of 100 ms, a quick condition is
// tested at about 0, 100, 200 and 300 ms before the answer is false.
bool waitUntil(const std::function<bool()>& condition, Milliseconds timeout, Milliseconds pollInterval) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(pollInterval);
  }
  return true;
}

// The pattern must cover the whole text: "Save" does not match "Save as", "Save.*" does. A
// malformed pattern throws std::regex_error.
bool matchesWhole(const std::string& text, const std::string& pattern) {
  return std::regex_match(text, std::regex(pattern));
}

// Members are destroyed from last to first, so the order here matters: the processes go before the
// Xorg folder that holds the server's configuration and log, and before the capture file whose
// descriptor they were given.
struct XServer::State {
  detail::CaptureFile log;
  std::optional<detail::XorgDummyFolder> xorgFolder;
  std::optional<detail::ChildProcess> server;
  std::optional<detail::ChildProcess> windowManager;
  std::string display;
  // Held for the whole of a request, and not recursive: a request that called withDisplay again
  // would wait for itself forever. That is why the helpers used inside requests take the Display
  // instead of the XServer.
  std::mutex connectionLock;
  Display* connection = nullptr;

  // Runs request on the harness's own connection (opened on first use); fallback when it cannot open.
  template <typename Result, typename Request>
  Result withDisplay(Result fallback, Request request) {
    std::lock_guard<std::mutex> hold(connectionLock);
    // A failed opening leaves the pointer null, so the next request tries again.
    if (connection == nullptr) {
      XSetErrorHandler(rememberError);
      connection = XOpenDisplay(display.c_str());
      if (connection == nullptr) return fallback;
    }
    // Cleared so that a request which reads the flag is not blamed for an error remembered
    // earlier.
    lastErrorCode.store(0);
    return request(connection);
  }
};

XServer::XServer() : XServer(ScreenSize{1024, 768}) {}

XServer::XServer(ScreenSize screen) : state(std::make_unique<State>()) {
  const std::string size = std::to_string(screen.width) + "x" + std::to_string(screen.height) + "x24";
  // With -noreset the server keeps its state when its last client disconnects, which happens
  // between two programs of a test.
  startServer("Xvfb", {"-screen", "0", size, "-nolisten", "tcp", "-noreset"});
}

XServer::XServer(const std::vector<VideoMode>& videoModes) : state(std::make_unique<State>()) {
  std::vector<detail::ModeSize> sizes;
  for (const VideoMode& mode : videoModes) sizes.push_back({mode.width, mode.height});
  // The folder must exist before the server starts, as its paths are among the arguments below.
  state->xorgFolder.emplace(sizes);
  // -sharevts and -novtswitch: the server leaves the machine's consoles alone.
  startServer("Xorg", {"-config", state->xorgFolder->configFile(), "-logfile", state->xorgFolder->logFile(),
                       "-nolisten", "tcp", "-noreset", "-sharevts", "-novtswitch"});
}

// The server chooses a free display number itself and writes it to descriptor 3, for which the
// pipe's write end is handed over. On failure this throws out of the constructor, so ~XServer does
// not run and cleaning up falls to the members of State.
void XServer::startServer(const std::string& executable, std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), {"-displayfd", "3"});
  int readyPipe[2];
  // Close-on-exec keeps both ends out of other programs the test process starts meanwhile; one
  // that inherited the write end would hold back the end of file.
  if (pipe2(readyPipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed: " + std::string(std::strerror(errno)));
  try {
    state->server.emplace(
        detail::SpawnRequest{executable, arguments, {}, {}, -1, state->log.descriptor(), readyPipe[1]});
  } catch (...) {
    close(readyPipe[0]);
    close(readyPipe[1]);
    throw;
  }
  // The harness must give up its own copy of the write end before reading: otherwise a server that
  // died at once would give no end of file, and the read would last the full 15 s.
  close(readyPipe[1]);
  const std::optional<int> number = readDisplayNumber(readyPipe[0], serverStartTimeout);
  close(readyPipe[0]);
  if (!number) throw std::runtime_error(executable + " did not start:\n" + state->log.text());
  // Number 99 becomes ":99", the form DISPLAY takes.
  state->display = ":" + std::to_string(*number);
}

// Clients go before the server. If the server went first, Xlib would meet a broken connection, and
// its default answer to that is to end the process.
XServer::~XServer() {
  {
    std::lock_guard<std::mutex> hold(state->connectionLock);
    if (state->connection != nullptr) XCloseDisplay(state->connection);
    state->connection = nullptr;
  }
  state->windowManager.reset();
  // A terminated server removes its lock file and socket; a killed one would leave them behind.
  state->server->signalGroup(SIGTERM);
  // Gives the server time to tidy up before the members of State are destroyed.
  state->server->wait(serverStopTimeout);
}

const std::string& XServer::display() const { return state->display; }

std::vector<std::string> XServer::environment(const std::vector<std::string>& extra) const {
  std::vector<std::string> entries{"DISPLAY=" + state->display};
  entries.insert(entries.end(), extra.begin(), extra.end());
  return entries;
}

std::string XServer::serverLog() const { return state->log.text(); }

// Returns whether the manager took the sample window within 10 s. On false its process object is
// kept until the destructor or another start replaces it.
bool XServer::startWindowManager() {
  state->windowManager.emplace(
      detail::SpawnRequest{"openbox", {"--sm-disable"}, environment(), {}, -1, state->log.descriptor(), -1});
  // The manager may drop a window mapped while it starts up: it counts as up once it has managed a
  // window of the harness's own (given it the WM_STATE property).
  const Window sample = state->withDisplay(Window{None}, [](Display* display) {
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 8, 8, 0, 0, 0);
    XMapWindow(display, window);
    XSync(display, False);
    return window;
  });
  const bool managed = waitUntil(
      [&] {
        return state->withDisplay(false, [&](Display* display) {
          Atom type = None;
          int format = 0;
          unsigned long count = 0;
          unsigned long remaining = 0;
          unsigned char* data = nullptr;
          const Atom wmState = XInternAtom(display, "WM_STATE", False);
          // A missing property is also reported as Success, so the count decides.
          const bool found = XGetWindowProperty(display, sample, wmState, 0, 2, False, AnyPropertyType, &type, &format,
                                                &count, &remaining, &data) == Success &&
                             count > 0;
          if (data != nullptr) XFree(data);
          // Mapped again until the manager takes it: a request it dropped is asked once more.
          if (!found) XMapWindow(display, sample);
          return found;
        });
      },
      windowManagerTimeout, Milliseconds(100));
  // Removed whether or not it was managed, so that later searches and focus checks do not meet it.
  // The sync makes the server handle this before the method returns.
  state->withDisplay(false, [&](Display* display) {
    XDestroyWindow(display, sample);
    XSync(display, False);
    return true;
  });
  return managed;
}

// The area must lie wholly inside and not be empty; it is refused, not clipped. In a picture 100
// wide, x 90 with width 10 just fits, since 90 + 10 = 100, while width 11 gives nullopt. Rows are
// copied from top to bottom, the layout windowPixels produces.
std::optional<WindowPixels> WindowPixels::part(const PixelArea& area) const {
  if (area.x < 0 || area.y < 0 || area.width <= 0 || area.height <= 0 || area.x + area.width > width ||
      area.y + area.height > height) {
    return std::nullopt;
  }
  WindowPixels inside{area.width, area.height, {}};
  inside.pixels.reserve(static_cast<size_t>(area.width) * static_cast<size_t>(area.height));
  for (int y = area.y; y < area.y + area.height; ++y) {
    for (int x = area.x; x < area.x + area.width; ++x) inside.pixels.push_back(at(x, y));
  }
  return inside;
}

WindowId XServer::rootWindow() const {
  return state->withDisplay(WindowId{0}, [](Display* display) { return DefaultRootWindow(display); });
}

// Replaces the whole resource text, so settings to be kept must be passed again. Xlib reads it
// when a program opens its display, so set it before starting the program.
bool XServer::setResources(const std::string& resources) const {
  return state->withDisplay(false, [&](Display* display) {
    XChangeProperty(display, DefaultRootWindow(display), XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(resources.data()), static_cast<int>(resources.size()));
    // Waits until the server has handled the change; an error it caused has then reached the flag
    // read next.
    XSync(display, False);
    return lastErrorCode.load() == 0;
  });
}

std::vector<WindowId> XServer::windowsMatching(const std::string& namePattern) const {
  // Compiled before the connection is locked: a malformed pattern throws without touching the
  // server.
  const std::regex pattern(namePattern);
  return state->withDisplay(std::vector<WindowId>{}, [&](Display* display) {
    std::vector<WindowId> found;
    collectMatching(display, DefaultRootWindow(display), pattern, found);
    return found;
  });
}

// Takes the first match in the search order of collectMatching and ignores further ones, so the
// pattern should be narrow enough for one window. Gives nullopt when none is viewable in time.
std::optional<WindowId> XServer::findWindow(const std::string& namePattern, Milliseconds timeout) const {
  std::optional<WindowId> window;
  waitUntil(
      [&] {
        const std::vector<WindowId> found = windowsMatching(namePattern);
        if (!found.empty()) window = found.front();
        return window.has_value();
      },
      timeout);
  return window;
}

// The request needs an answer from the server, so its return value tells at once whether the
// window is there; no sync or flag is needed.
bool XServer::windowExists(WindowId window) const {
  return state->withDisplay(false, [&](Display* display) {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display, window, &attributes) != 0;
  });
}

bool XServer::windowVisible(WindowId window) const {
  return state->withDisplay(false, [&](Display* display) { return viewable(display, window); });
}

std::string XServer::windowName(WindowId window) const {
  return state->withDisplay(std::string(), [&](Display* display) { return nameOf(display, window); });
}

std::optional<WindowGeometry> XServer::windowGeometry(WindowId window) const {
  return state->withDisplay(std::optional<WindowGeometry>(), [&](Display* display) -> std::optional<WindowGeometry> {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, window, &attributes) == 0) return std::nullopt;
    int rootX = 0;
    int rootY = 0;
    Window child = None;
    // The attributes' own position is relative to the parent, which may be a window manager's
    // frame. Translating the window's corner (0, 0) to the root gives its place on the screen.
    if (!XTranslateCoordinates(display, window, attributes.root, 0, 0, &rootX, &rootY, &child)) return std::nullopt;
    return WindowGeometry{rootX, rootY, attributes.width, attributes.height};
  });
}

// Size and picture are two separate requests. If the window shrinks between them, the area no
// longer fits and the result is nullopt.
std::optional<WindowPixels> XServer::windowPixels(WindowId window) const {
  const std::optional<WindowGeometry> geometry = windowGeometry(window);
  if (!geometry) return std::nullopt;
  return windowPixels(window, PixelArea{0, 0, geometry->width, geometry->height});
}

std::optional<WindowPixels> XServer::windowPixels(WindowId window, const PixelArea& area) const {
  return state->withDisplay(std::optional<WindowPixels>(), [&](Display* display) -> std::optional<WindowPixels> {
    XWindowAttributes attributes{};
    // The server refuses to read the image of a window that is not viewable, so this is settled
    // beforehand.
    if (XGetWindowAttributes(display, window, &attributes) == 0 || attributes.map_state != IsViewable) {
      return std::nullopt;
    }
    if (area.x < 0 || area.y < 0 || area.width <= 0 || area.height <= 0 || area.x + area.width > attributes.width ||
        area.y + area.height > attributes.height) {
      return std::nullopt;
    }
    XImage* image = XGetImage(display, window, area.x, area.y, static_cast<unsigned>(area.width),
                              static_cast<unsigned>(area.height), AllPlanes, ZPixmap);
    // Still possible after the checks: the window may have gone since, or part of the area may lie
    // off the screen.
    if (image == nullptr) return std::nullopt;
    WindowPixels picture;
    picture.width = area.width;
    picture.height = area.height;
    picture.pixels.reserve(static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height));
    for (int y = 0; y < picture.height; ++y) {
      for (int x = 0; x < picture.width; ++x) {
        const unsigned long pixel = XGetPixel(image, x, y);
        // Packs a pixel as 0xRRGGBB whatever the server's own layout: red 255, green 128 and blue
        // 0 give 0xFF8000.
        picture.pixels.push_back(channel(pixel, image->red_mask) << 16 | channel(pixel, image->green_mask) << 8 |
                                 channel(pixel, image->blue_mask));
      }
    }
    XDestroyImage(image);
    return picture;
  });
}

// Reads at most 1024 atoms and returns their names in the property's order. A missing property, or
// one that is not of type ATOM, gives an empty list.
std::vector<std::string> XServer::windowAtoms(WindowId window, const std::string& property) const {
  return state->withDisplay(std::vector<std::string>{}, [&](Display* display) {
    std::vector<std::string> names;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    const Atom propertyAtom = XInternAtom(display, property.c_str(), False);
    if (XGetWindowProperty(display, window, propertyAtom, 0, 1024, False, XA_ATOM, &type, &format, &count, &remaining,
                           &data) == Success &&
        data != nullptr) {
      // Xlib delivers 32-bit items as an array of long, even where a long has 64 bits, so the data
      // can be read as Atom directly.
      const Atom* atoms = reinterpret_cast<const Atom*>(data);
      for (unsigned long i = 0; i < count; ++i) {
        char* name = XGetAtomName(display, atoms[i]);
        if (name != nullptr) {
          names.emplace_back(name);
          XFree(name);
        }
      }
      XFree(data);
    }
    return names;
  });
}

std::optional<WindowId> XServer::transientFor(WindowId window) const {
  return state->withDisplay(std::optional<WindowId>(), [&](Display* display) -> std::optional<WindowId> {
    Window owner = None;
    if (XGetTransientForHint(display, window, &owner) == 0 || owner == None) return std::nullopt;
    return owner;
  });
}

std::optional<WindowId> XServer::focusedWindow() const {
  return state->withDisplay(std::optional<WindowId>(), [&](Display* display) -> std::optional<WindowId> {
    Window focused = None;
    int revertTo = 0;
    XGetInputFocus(display, &focused, &revertTo);
    const Window root = DefaultRootWindow(display);
    // No window in particular has the focus: keys go nowhere, or to whatever is under the pointer.
    if (focused == None || focused == PointerRoot || focused == root) return std::nullopt;
    // Climb to the root's child: the top-level window a user sees as focused.
    for (;;) {
      Window rootReturn = None;
      Window parent = None;
      Window* children = nullptr;
      unsigned int count = 0;
      if (XQueryTree(display, focused, &rootReturn, &parent, &children, &count) == 0) return std::nullopt;
      // Just the parent is wanted, but Xlib allocates the list of children on each round.
      if (children != nullptr) XFree(children);
      // With focus on a text field inside a window inside a manager's frame, the climb ends at the
      // frame, because its parent is the root.
      if (parent == root || parent == None) return focused;
      focused = parent;
    }
  });
}

// Asks as a window manager's close button does. True means that the message was sent without
// error, not that the window closed: the program may first ask its user or ignore it. Use
// windowExists to see the outcome.
bool XServer::closeWindow(WindowId window) const {
  return state->withDisplay(false, [&](Display* display) {
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = window;
    message.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    message.xclient.format = 32;
    message.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    message.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the message goes to the client that created the window.
    XSendEvent(display, window, False, NoEventMask, &message);
    XSync(display, False);
    return lastErrorCode.load() == 0;
  });
}

// Must be called before the messages of interest are sent, since the server does not deliver
// earlier ones. They then queue on the harness's connection until rootMessages collects them.
void XServer::watchRootMessages() const {
  state->withDisplay(false, [&](Display* display) {
    // SubstructureNotify sees what is sent to a window manager without taking the manager's place.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
    return true;
  });
}

// Empties the queue without waiting for more, so each message is returned once. The sync first
// brings in what the server has already sent.
std::vector<RootMessage> XServer::rootMessages() const {
  return state->withDisplay(std::vector<RootMessage>{}, [&](Display* display) {
    std::vector<RootMessage> messages;
    XSync(display, False);
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      // The same selection also reports windows being created, mapped or moved; those events are
      // dropped here.
      if (event.type != ClientMessage || event.xclient.format != 32) continue;
      char* type = XGetAtomName(display, event.xclient.message_type);
      RootMessage message;
      message.window = event.xclient.window;
      message.type = type != nullptr ? type : "";
      // A message of format 32 carries five values; unused ones are kept as they came.
      message.values.assign(event.xclient.data.l, event.xclient.data.l + 5);
      if (type != nullptr) XFree(type);
      messages.push_back(std::move(message));
    }
    return messages;
  });
}

std::string XServer::atomName(long atom) const {
  return state->withDisplay(std::string(), [&](Display* display) {
    // Message values are signed and may hold no atom at all: zero and negative numbers give an
    // empty name without a request, and so does an atom the server does not know.
    char* name = atom > 0 ? XGetAtomName(display, static_cast<Atom>(atom)) : nullptr;
    std::string text = name != nullptr ? name : "";
    if (name != nullptr) XFree(name);
    return text;
  });
}

// The window must be a child of the root, since focusedWindow reports that level. The pointer is
// then moved to the window's middle, for example to 150, 100 in one of 300 by 201.
bool XServer::focus(WindowId window) const {
  const bool requested = state->withDisplay(false, [&](Display* display) {
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XSync(display, False);
    // Focusing a window that is not viewable is an error, which shows up here.
    return lastErrorCode.load() == 0;
  });
  if (!requested || !waitUntil([&] { return focusedWindow() == window; }, settleTimeout)) return false;
  const std::optional<WindowGeometry> geometry = windowGeometry(window);
  return geometry && xdotool({"mousemove", "--window", std::to_string(window), std::to_string(geometry->width / 2),
                              std::to_string(geometry->height / 2)});
}

// Blocks until xdotool ends or the tool timeout passes. Its output is dropped; callers learn just
// whether it succeeded.
bool XServer::xdotool(const std::vector<std::string>& arguments) const {
  const detail::ToolResult result = detail::runTool("xdotool", arguments, environment(), toolTimeout);
  return result.status == 0;
}

// Splits keys at white space, one argument for each: "ctrl+a Shift_R" becomes key --delay 30
// ctrl+a 62 if Shift_R has code 62. The codes are looked up on this server's keyboard, so they
// hold for this display alone.
std::vector<std::string> XServer::keyCommand(const char* command, const std::string& keys) const {
  std::vector<std::string> arguments{command, "--delay", typingDelayMs};
  state->withDisplay(false, [&](Display* display) {
    std::istringstream names(keys);
    for (std::string name; names >> name;) arguments.push_back(exactKeyName(display, name));
    return true;
  });
  return arguments;
}

bool XServer::key(const std::string& keys) const { return xdotool(keyCommand("key", keys)); }

// The keys stay pressed after xdotool has ended, and affect later input until keyUp releases them.
bool XServer::keyDown(const std::string& keys) const { return xdotool(keyCommand("keydown", keys)); }

bool XServer::keyUp(const std::string& keys) const { return xdotool(keyCommand("keyup", keys)); }

// The double dash ends the options, so that a text starting with a dash is typed and not parsed.
bool XServer::type(const std::string& text) const { return xdotool({"type", "--delay", typingDelayMs, "--", text}); }

// The coordinates count from the window's own corner. Move and click go in one xdotool run, and
// the pointer stays where it clicked.
bool XServer::click(WindowId window, int x, int y, int button) const {
  return xdotool({"mousemove", "--window", std::to_string(window), std::to_string(x), std::to_string(y), "click",
                  std::to_string(button)});
}

bool XServer::lockOn(LockKey lock) const {
  return state->withDisplay(false, [&](Display* display) {
    Bool on = False;
    const Atom indicator = XInternAtom(display, namesOf(lock).indicator, False);
    // The call fails when the keyboard has no indicator of that name, which then reads as off.
    return XkbGetNamedIndicator(display, indicator, nullptr, &on, nullptr, nullptr) && on;
  });
}

bool XServer::setLock(LockKey lock, bool on) const {
  // The key toggles, so it is pressed only when the state differs; pressing it regardless would
  // undo a lock that is already right.
  if (lockOn(lock) != on && !key(namesOf(lock).key)) return false;
  // The indicator may follow the key press late, so success is what it finally shows, not that
  // xdotool ran.
  return waitUntil([&] { return lockOn(lock) == on; }, settleTimeout);
}

}  // namespace xharness
