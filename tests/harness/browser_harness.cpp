// The web build's page in a headless Chromium, driven through the DevTools protocol on a pipe: each
// message is one JSON text ended by a zero byte, commands on the browser's descriptor 3, replies and
// events on its descriptor 4. The page's tab is attached as a flat session, whose id every page command
// carries.
#include "harness/browser_harness.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "harness/child_process.h"
#include "harness/json_text.h"
#include "harness/png_pictures.h"

namespace webharness {

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Applies to each command separately, counted from when it has been sent.
constexpr xharness::Milliseconds kReplyDeadline = 10s;
constexpr xharness::Milliseconds kStartDeadline = 10s;

// The pattern must end in XXXXXX, which mkdtemp replaces in place with a unique ending while it
// creates the folder.
std::string Folder(const char* pattern) {
  std::string path = (std::filesystem::temp_directory_path() / pattern).string();
  if (mkdtemp(path.data()) == nullptr) throw std::runtime_error("cannot make a folder for the browser's profile");
  return path;
}

std::string KeyDown(const Key& key, int modifiers, bool autoRepeat) {
  std::string parameters = "{\"type\":" + Quoted(key.text.empty() ? "rawKeyDown" : "keyDown") +
                           ",\"modifiers\":" + std::to_string(modifiers) + ",\"key\":" + Quoted(key.key) +
                           ",\"code\":" + Quoted(key.code) +
                           ",\"windowsVirtualKeyCode\":" + std::to_string(key.virtualKey) +
                           ",\"nativeVirtualKeyCode\":" + std::to_string(key.virtualKey) +
                           ",\"autoRepeat\":" + (autoRepeat ? "true" : "false");
  if (!key.text.empty()) parameters += ",\"text\":" + Quoted(key.text) + ",\"unmodifiedText\":" + Quoted(key.text);
  return parameters + "}";
}

std::string KeyUp(const Key& key, int modifiers) {
  return "{\"type\":\"keyUp\",\"modifiers\":" + std::to_string(modifiers) + ",\"key\":" + Quoted(key.key) +
         ",\"code\":" + Quoted(key.code) + ",\"windowsVirtualKeyCode\":" + std::to_string(key.virtualKey) +
         ",\"nativeVirtualKeyCode\":" + std::to_string(key.virtualKey) + "}";
}

}  // namespace

// Builds the key as a US keyboard has it. 'a' and 'A' both become code "KeyA" with number 65 and
// differ only in key and text; no Shift is implied. A character without an entry throws rather
// than being skipped.
Key Key::Character(char character) {
  const std::string text(1, character);
  if (character >= 'a' && character <= 'z')
    return {text, std::string("Key") + static_cast<char>(character - 32), character - 32, text};
  if (character >= 'A' && character <= 'Z') return {text, std::string("Key") + character, character, text};
  if (character >= '0' && character <= '9') return {text, std::string("Digit") + character, character, text};
  // For punctuation the number is the Windows virtual key code, not the character code: the comma
  // is 188, not 44.
  switch (character) {
    case ' ': return {text, "Space", 32, text};
    case ',': return {text, "Comma", 188, text};
    case '.': return {text, "Period", 190, text};
    case '-': return {text, "Minus", 189, text};
    case '/': return {text, "Slash", 191, text};
    case ';': return {text, "Semicolon", 186, text};
    default: throw std::invalid_argument("no key for " + text);
  }
}

const Key Key::Enter{"Enter", "Enter", 13, "\r"};
const Key Key::Tab{"Tab", "Tab", 9, ""};
const Key Key::Backspace{"Backspace", "Backspace", 8, ""};
// Escape types its control character: the browser leaves full screen only on a key that has it and its
// native key number.
const Key Key::Escape{"Escape", "Escape", 27, "\x1b"};
const Key Key::Up{"ArrowUp", "ArrowUp", 38, ""};
const Key Key::Down{"ArrowDown", "ArrowDown", 40, ""};
const Key Key::Left{"ArrowLeft", "ArrowLeft", 37, ""};
const Key Key::Right{"ArrowRight", "ArrowRight", 39, ""};
const Key Key::F1{"F1", "F1", 112, ""};
const Key Key::F5{"F5", "F5", 116, ""};
const Key Key::F11{"F11", "F11", 122, ""};
const Key Key::Pause{"Pause", "Pause", 19, ""};
const Key Key::ScrollLock{"ScrollLock", "ScrollLock", 145, ""};
// The same physical key as Pause, hence the same code, but with the key name and number that it
// has when pressed with Ctrl.
const Key Key::Break{"Cancel", "Pause", 3, ""};
const Key Key::Alt{"Alt", "AltLeft", 18, ""};
const Key Key::Ctrl{"Control", "ControlLeft", 17, ""};
const Key Key::Shift{"Shift", "ShiftLeft", 16, ""};

struct PageServer::State {
  xharness::detail::CaptureFile output;
  xharness::detail::CaptureFile errors;
  std::optional<xharness::detail::ChildProcess> process;

  // Starts the server and returns the address that it tells on its first line; server names it in the
  // failure.
  std::string serve(const std::string& program, const std::vector<std::string>& arguments, const std::string& server) {
    process.emplace(
        xharness::detail::SpawnRequest{program, arguments, {}, {}, output.descriptor(), errors.descriptor()});
    const bool told =
        xharness::waitUntil([&] { return output.text().find('\n') != std::string::npos; }, kStartDeadline);
    if (!told) throw std::runtime_error(server + " told no address: " + errors.text());
    return output.text().substr(0, output.text().find('\n'));
  }
};

PageServer::PageServer(const std::string& folder) : state(std::make_unique<State>()) {
  url = state->serve(DISPATCH_WEB_SERVE, {folder, "0"}, "the page's server");
}

PageServer::PageServer(const std::string& folder, const std::vector<std::string>& headers)
    : state(std::make_unique<State>()) {
  // Python's own server, with the headers named and none other of its own.
  const std::string server = R"(
import functools, http.server, sys
class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.js': 'text/javascript', '.wasm': 'application/wasm'}
    def end_headers(self):
        for header in sys.argv[2:]:
            self.send_header(*header.split(': ', 1))
        super().end_headers()
    def log_message(self, *arguments):
        pass
server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), functools.partial(Handler, directory=sys.argv[1]))
print(f'http://127.0.0.1:{server.server_address[1]}/', flush=True)
server.serve_forever()
)";
  std::vector<std::string> arguments = {"-u", "-c", server, folder};
  arguments.insert(arguments.end(), headers.begin(), headers.end());
  url = state->serve("/usr/bin/python3", arguments, "the plain server");
}

PageServer::~PageServer() { state->process->killAndReap(); }

struct Browser::State {
  std::string profile;
  int toBrowser = -1;
  int fromBrowser = -1;
  xharness::detail::CaptureFile errors;
  std::optional<xharness::detail::ChildProcess> process;
  std::string received;  // bytes read after the last whole message
  int nextId = 1;
  std::string session;
  std::set<std::string> workerSessions;    // the page's workers, attached to by the protocol
  std::vector<std::string> workerScripts;  // run in each worker before its own script

  ~State() {
    // The browser goes first, because it would otherwise still be writing into the profile folder
    // while that is removed.
    if (process) process->killAndReap();
    if (toBrowser >= 0) close(toBrowser);
    if (fromBrowser >= 0) close(fromBrowser);
    std::error_code ignored;
    // The overload with an error code is used so that a failed removal does not throw out of the
    // destructor.
    std::filesystem::remove_all(profile, ignored);
  }

  bool send(const std::string& message) {
    // The zero byte is part of the message: it marks the end for the browser.
    const std::string whole = message + '\0';
    size_t written = 0;
    while (written < whole.size()) {
      // A pipe may take only part of a long message, so the loop goes on from what was written.
      const ssize_t count = write(toBrowser, whole.data() + written, whole.size() - written);
      if (count <= 0) return false;
      written += static_cast<size_t>(count);
    }
    return true;
  }

  // The next whole message, or nullopt when none comes before the deadline.
  std::optional<std::string> receive(Clock::time_point deadline) {
    for (;;) {
      const size_t end = received.find('\0');
      if (end != std::string::npos) {
        std::string message = received.substr(0, end);
        received.erase(0, end + 1);
        noteWorker(message);
        return message;
      }
      const auto left = std::chrono::duration_cast<xharness::Milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) return std::nullopt;
      pollfd ready{fromBrowser, POLLIN, 0};
      if (poll(&ready, 1, static_cast<int>(left)) <= 0) continue;
      char block[65536];
      const ssize_t count = read(fromBrowser, block, sizeof block);
      if (count <= 0) return std::nullopt;
      received.append(block, static_cast<size_t>(count));
    }
  }

  // A worker's session opens when it starts and closes when it ends; its id comes first in the event.
  // While workers have scripts to run first, each new target is held at its start: a worker runs them, and
  // then the target goes on. Their replies are not waited for: a session takes its commands in turn.
  void noteWorker(const std::string& message) {
    const bool attached = message.rfind("{\"method\":\"Target.attachedToTarget\"", 0) == 0;
    const bool detached = message.rfind("{\"method\":\"Target.detachedFromTarget\"", 0) == 0;
    if (!attached && !detached) return;
    const std::optional<std::string> id = StringField(message, "sessionId");
    if (!id) return;
    const bool worker = message.find("\"type\":\"worker\"") != std::string::npos;
    if (attached && worker) workerSessions.insert(*id);
    if (detached) workerSessions.erase(*id);
    if (!attached || message.find("\"waitingForDebugger\":true") == std::string::npos) return;
    if (worker) {
      for (const std::string& script : workerScripts) {
        postTo(*id, "Runtime.evaluate", "{\"expression\":" + Quoted(script) + "}");
      }
    }
    postTo(*id, "Runtime.runIfWaitingForDebugger", "{}");
  }

  // Sends a command to a session, or to the browser itself where sessionId is empty; its id, or nullopt.
  std::optional<int> postTo(const std::string& sessionId, const std::string& method, const std::string& parameters) {
    const int id = nextId++;
    std::string message =
        "{\"id\":" + std::to_string(id) + ",\"method\":" + Quoted(method) + ",\"params\":" + parameters;
    if (!sessionId.empty()) message += ",\"sessionId\":" + Quoted(sessionId);
    if (!send(message + "}")) return std::nullopt;
    return id;
  }

  // Sends a command, to the page's session unless it is the browser's own; its id, or nullopt.
  std::optional<int> post(const std::string& method, const std::string& parameters = "{}", bool toPage = true) {
    return postTo(toPage ? session : std::string(), method, parameters);
  }

  // The page's workers are attached to as they start, and counted; held there while they have scripts to run.
  bool autoAttach() {
    return call("Target.setAutoAttach", std::string(R"({"autoAttach":true,"flatten":true,"waitForDebuggerOnStart":)") +
                                            (workerScripts.empty() ? "false}" : "true}"))
        .has_value();
  }

  // Waits for the reply to the command of that id; the replies come in the order of the commands.
  std::optional<std::string> reply(std::optional<int> id) {
    if (!id) return std::nullopt;
    const std::string replyStart = "{\"id\":" + std::to_string(*id) + ",";
    const auto deadline = Clock::now() + kReplyDeadline;
    while (const std::optional<std::string> message = receive(deadline)) {
      if (message->rfind(replyStart, 0) != 0) continue;  // an event, or the reply to another command
      if (message->find("\"error\":{") != std::string::npos && message->find("\"result\":") == std::string::npos) {
        return std::nullopt;
      }
      return message;
    }
    return std::nullopt;
  }

  std::optional<std::string> call(const std::string& method, const std::string& parameters = "{}", bool toPage = true) {
    return reply(post(method, parameters, toPage));
  }
};

Browser::Browser(const BrowserOptions& options) : state(std::make_unique<State>()) {
  state->profile = Folder("web-e2e-profile-XXXXXX");
  int commands[2];
  int replies[2];
  if (pipe2(commands, O_CLOEXEC) != 0 || pipe2(replies, O_CLOEXEC) != 0) throw std::runtime_error("no pipes");
  state->toBrowser = commands[1];
  state->fromBrowser = replies[0];
  std::vector<std::string> arguments = {"--remote-debugging-pipe",
                                        "--user-data-dir=" + state->profile,
                                        "--no-first-run",
                                        "--no-default-browser-check",
                                        "--disable-gpu",
                                        "--disable-background-networking",
                                        "--disable-component-update",
                                        "--disable-sync",
                                        "--window-size=1024,768"};
  std::vector<std::string> environment;
  if (options.display.empty()) {
    arguments.push_back("--headless=new");
  } else {
    arguments.push_back("--ozone-platform=x11");
    environment.push_back("DISPLAY=" + options.display);
  }
  // Chromium refuses to run as root inside its sandbox.
  if (geteuid() == 0) arguments.push_back("--no-sandbox");
  arguments.push_back("about:blank");
  state->process.emplace(xharness::detail::SpawnRequest{
      "chromium", arguments, environment, {}, -1, state->errors.descriptor(), commands[0], replies[1]});
  close(commands[0]);
  close(replies[1]);
  const auto target = state->call("Target.createTarget", "{\"url\":\"about:blank\"}", false);
  const auto targetId = target ? StringField(*target, "targetId") : std::nullopt;
  const auto attached = targetId ? state->call("Target.attachToTarget",
                                               "{\"targetId\":" + Quoted(*targetId) + ",\"flatten\":true}", false)
                                 : std::nullopt;
  const auto session = attached ? StringField(*attached, "sessionId") : std::nullopt;
  if (!session) throw std::runtime_error("the browser gave no page to drive: " + state->errors.text());
  state->session = *session;
}

// Defined here because the header's unique_ptr needs the complete State to delete it.
Browser::~Browser() = default;

bool Browser::open(const std::string& url) {
  return state->autoAttach() && state->call("Page.bringToFront") &&
         state->call("Page.navigate", "{\"url\":" + Quoted(url) + "}") &&
         waitFor("document.readyState === 'complete'", kStartDeadline);
}

std::optional<std::string> Browser::evaluate(const std::string& expression) { return evaluate(expression, false); }

std::optional<std::string> Browser::evaluatePromise(const std::string& expression) {
  return evaluate(expression, true);
}

// The result is turned into a string in the page, because StringField reads only string values:
// true arrives as "true" and 3 as "3". An expression that throws gives nullopt, while one that
// yields undefined gives "undefined".
std::optional<std::string> Browser::evaluate(const std::string& expression, bool awaitPromise) {
  const std::string text =
      awaitPromise ? "Promise.resolve(" + expression + ").then(String)" : "String(" + expression + ")";
  const auto reply = state->call("Runtime.evaluate", "{\"expression\":" + Quoted(text) + ",\"returnByValue\":true" +
                                                         (awaitPromise ? ",\"awaitPromise\":true}" : "}"));
  if (!reply || reply->find("\"exceptionDetails\"") != std::string::npos) return std::nullopt;
  return StringField(*reply, "value");
}

bool Browser::runBeforeEachPage(const std::string& script) {
  return state->call("Page.enable") &&
         state->call("Page.addScriptToEvaluateOnNewDocument", "{\"source\":" + Quoted(script) + "}");
}

bool Browser::runBeforeEachWorker(const std::string& script) {
  state->workerScripts.push_back(script);
  return state->autoAttach();
}

bool Browser::down(const Key& key, int modifiers, bool autoRepeat) {
  return state->call("Input.dispatchKeyEvent", KeyDown(key, modifiers, autoRepeat)).has_value();
}

bool Browser::up(const Key& key, int modifiers) {
  return state->call("Input.dispatchKeyEvent", KeyUp(key, modifiers)).has_value();
}

// The keys go out without waiting for each reply, a window of them at a time: the replies wait in the pipe
// meanwhile, which must not fill up.
bool Browser::type(const std::string& text) {
  constexpr size_t kWindow = 64;
  std::deque<std::optional<int>> waiting;
  bool delivered = true;
  for (const char character : text) {
    const Key key = Key::Character(character);
    waiting.push_back(state->post("Input.dispatchKeyEvent", KeyDown(key, 0, false)));
    waiting.push_back(state->post("Input.dispatchKeyEvent", KeyUp(key, 0)));
    while (waiting.size() > kWindow) {
      delivered = state->reply(waiting.front()).has_value() && delivered;
      waiting.pop_front();
    }
  }
  for (const std::optional<int>& id : waiting) delivered = state->reply(id).has_value() && delivered;
  return delivered;
}

bool Browser::click(const std::string& selector) {
  const auto centre = centreOf(selector);
  if (!centre) return false;
  const std::string at = "\"x\":" + std::to_string(centre->first) + ",\"y\":" + std::to_string(centre->second);
  return state->call("Input.dispatchMouseEvent",
                     "{\"type\":\"mousePressed\"," + at + ",\"button\":\"left\",\"clickCount\":1}") &&
         state->call("Input.dispatchMouseEvent",
                     "{\"type\":\"mouseReleased\"," + at + ",\"button\":\"left\",\"clickCount\":1}");
}

bool Browser::emulateScreen(int width, int height, double pixelRatio) {
  const std::string size = "\"width\":" + std::to_string(width) + ",\"height\":" + std::to_string(height);
  const std::string screen = "\"screenWidth\":" + std::to_string(width) + ",\"screenHeight\":" + std::to_string(height);
  return state
      ->call("Emulation.setDeviceMetricsOverride",
             "{" + size + "," + screen + ",\"deviceScaleFactor\":" + std::to_string(pixelRatio) + ",\"mobile\":false}")
      .has_value();
}

std::optional<xharness::WindowPixels> Browser::screenshot() {
  const std::optional<std::string> reply = state->call("Page.captureScreenshot", "{\"format\":\"png\"}");
  const std::optional<std::string> data = reply ? StringField(*reply, "data") : std::nullopt;
  if (!data) return std::nullopt;
  return xharness::ReadPng(DecodeBase64(*data));
}

// The metrics must be enabled before they are read. The value is a bare number, which StringField
// cannot find, so it is located by its text, and strtod stops at the first character after it.
std::optional<double> Browser::pageThreadSeconds() {
  if (!state->call("Performance.enable")) return std::nullopt;
  const auto metrics = state->call("Performance.getMetrics");
  const std::string name = "\"name\":\"TaskDuration\",\"value\":";
  const size_t at = metrics ? metrics->find(name) : std::string::npos;
  if (at == std::string::npos) return std::nullopt;
  return std::strtod(metrics->c_str() + at + name.size(), nullptr);
}

std::optional<std::string> Browser::command(const std::string& method, const std::string& parameters) {
  return state->call(method, parameters);
}

std::optional<int> Browser::workers() {
  // Any reply brings the events that came before it.
  if (!state->call("Runtime.evaluate", R"({"expression":"0"})")) return std::nullopt;
  return static_cast<int>(state->workerSessions.size());
}

// What the browser has written to its error stream so far, for a failed test's message.
std::string Browser::log() const { return state->errors.text(); }

}  // namespace webharness
