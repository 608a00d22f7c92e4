// WebKitGTK's MiniBrowser driven through WebKitWebDriver, classic WebDriver over HTTP, in a private Xvfb
// of its own: WebKitGTK has no headless mode. The driver hands its environment to the browser, and with
// it WebKitGTK's switch that gives a page SharedArrayBuffer.
#include <chrono>
#include <stdexcept>

#include "harness/browser_harness.h"
#include "harness/child_process.h"
#include "harness/json_text.h"
#include "harness/local_connections.h"

namespace webharness {

namespace {

using namespace std::chrono_literals;

constexpr auto kReplyDeadline = 30s;
constexpr auto kStartDeadline = 30s;

}  // namespace

struct WebKitBrowser::State {
  xharness::XServer display;
  xharness::detail::CaptureFile errors;
  std::optional<xharness::detail::ChildProcess> driver;
  int port = 0;
  std::string session;  // "/session/<id>"

  ~State() {
    if (!session.empty()) request("DELETE", "", "");
    if (driver) driver->killAndReap();
  }

  // A request to the driver: to path under the session's once there is one.
  std::optional<std::string> request(const std::string& method, const std::string& path, const std::string& body) {
    const auto reply = HttpRequest(port, method, session.empty() ? path : session + path, body,
                                   std::chrono::steady_clock::now() + kReplyDeadline);
    if (!reply || reply->find("\"error\":") != std::string::npos) return std::nullopt;
    return reply;
  }
};

WebKitBrowser::WebKitBrowser(SharedMemory sharedMemory) : state(std::make_unique<State>()) {
  state->port = FreePort();
  // Drawn on the processor: on Xvfb's software OpenGL, WebKit's Skia now and then fails to compile a
  // shader of its own under load, and its page's process ends.
  std::vector<std::string> switches = {"WEBKIT_SKIA_ENABLE_CPU_RENDERING=1"};
  if (sharedMemory == SharedMemory::On) switches.push_back("JSC_useSharedArrayBuffer=1");
  state->driver.emplace(xharness::detail::SpawnRequest{DISPATCH_WEBKIT_DRIVER,
                                                       {"--port=" + std::to_string(state->port)},
                                                       state->display.environment(switches),
                                                       {},
                                                       state->errors.descriptor(),
                                                       state->errors.descriptor()});
  const bool ready = xharness::waitUntil(
      [&] { return HttpRequest(state->port, "GET", "/status", "", std::chrono::steady_clock::now() + 1s).has_value(); },
      kStartDeadline, 50ms);
  const std::string capabilities = R"({"capabilities":{"alwaysMatch":{"webkitgtk:browserOptions":{"binary":)" +
                                   Quoted(DISPATCH_MINIBROWSER) + R"(,"args":["--automation"]}}}})";
  const auto created = ready ? state->request("POST", "/session", capabilities) : std::nullopt;
  const auto id = created ? StringField(*created, "sessionId") : std::nullopt;
  if (!id) throw std::runtime_error("WebKitWebDriver gave no session: " + state->errors.text());
  state->session = "/session/" + *id;
}

WebKitBrowser::~WebKitBrowser() = default;

bool WebKitBrowser::open(const std::string& url) {
  return state->request("POST", "/url", "{\"url\":" + Quoted(url) + "}").has_value();
}

// Classic WebDriver runs scripts only in a page already loaded.
bool WebKitBrowser::runBeforeEachPage(const std::string& /*script*/) { return false; }

std::optional<std::string> WebKitBrowser::evaluate(const std::string& expression) {
  const auto reply = state->request("POST", "/execute/sync",
                                    "{\"script\":" + Quoted("return String(" + expression + ");") + ",\"args\":[]}");
  return reply ? StringField(*reply, "value") : std::nullopt;
}

std::optional<std::string> WebKitBrowser::evaluatePromise(const std::string& expression) {
  const std::string script = "const done = arguments[arguments.length - 1]; Promise.resolve(" + expression +
                             ").then((value) => done(String(value)), () => done(null));";
  const auto reply = state->request("POST", "/execute/async", "{\"script\":" + Quoted(script) + ",\"args\":[]}");
  return reply ? StringField(*reply, "value") : std::nullopt;
}

bool WebKitBrowser::perform(const std::string& sequence) {
  return state->request("POST", "/actions", "{\"actions\":[" + sequence + "]}").has_value();
}

std::string WebKitBrowser::log() const { return state->errors.text(); }

}  // namespace webharness
