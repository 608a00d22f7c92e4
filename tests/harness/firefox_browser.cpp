// Firefox ESR, headless, driven through the WebDriver BiDi server it has built in: started on a port of
// its choosing, which it names on its standard error, with a session on ws://127.0.0.1:port/session.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "harness/browser_harness.h"
#include "harness/child_process.h"
#include "harness/json_text.h"
#include "harness/local_connections.h"

namespace webharness {

namespace {

using namespace std::chrono_literals;

// Starts a headless Firefox on a fresh profile, learns from its standard error which port its BiDi
// server took, and drives one tab over a websocket. The constructor works in a fixed order:
// profile, process, port, socket, session, then the context id that navigation, evaluation and
// input name. Commands go through State::call, which sends one JSON message and blocks until the
// reply with the same id comes. State's destructor takes it all down again, after a failed start
// too.
constexpr auto kReplyDeadline = 20s;
constexpr auto kStartDeadline = 30s;

// A profile that starts quietly: no first-run pages, no default-browser check, full screen at once.
constexpr const char* kProfilePreferences = R"(user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("full-screen-api.transition-duration.enter", "0 0");
user_pref("full-screen-api.transition-duration.leave", "0 0");
user_pref("full-screen-api.warning.timeout", 0);
)";

}  // namespace

// What the constructor has built so far. State is complete before the constructor's body runs, so
// a throw there still runs ~State; process and socket are optional so that it can tell how far the
// start came.
struct FirefoxBrowser::State {
  std::filesystem::path profile;
  xharness::detail::CaptureFile errors;
  std::optional<xharness::detail::ChildProcess> process;
  std::optional<WebSocket> socket;
  int nextId = 1;
  std::string context;  // the tab's browsing context

  ~State() {
    // The order matters: the close command needs the open socket, and the profile is removed last,
    // once its process has ended. The reply is ignored because killAndReap ends Firefox either
    // way.
    if (socket) call("browser.close", "{}");
    socket.reset();
    if (process) process->killAndReap();
    std::error_code ignored;
    // The overload with an error code reports a failed removal there instead of throwing out of a
    // destructor.
    std::filesystem::remove_all(profile, ignored);
  }

  // Sends a command and waits for its reply; nullopt for an error or no reply.
  std::optional<std::string> call(const std::string& method, const std::string& parameters) {
    const int id = nextId++;
    if (!socket->send("{\"id\":" + std::to_string(id) + ",\"method\":" + Quoted(method) + ",\"params\":" + parameters +
                      "}")) {
      return std::nullopt;
    }
    const std::string mark = "\"id\":" + std::to_string(id);
    // One deadline covers the whole wait, so events that arrive in between do not extend it.
    const auto deadline = std::chrono::steady_clock::now() + kReplyDeadline;
    while (const std::optional<std::string> reply = socket->receive(deadline)) {
      const size_t at = reply->find(mark);
      // The mark "id":1 is also the start of "id":12. Only a comma or a closing brace after it
      // shows that the number ends there; '2' would mean another id, and '\0' that the mark is
      // absent.
      const char after = at == std::string::npos ? '\0' : (*reply)[at + mark.size()];
      if (after != ',' && after != '}') continue;  // an event, or the reply to another command
      if (reply->find("\"type\":\"error\"") != std::string::npos) return std::nullopt;
      return reply;
    }
    return std::nullopt;
  }

  std::optional<std::string> evaluate(const std::string& expression, bool awaitPromise) {
    const auto reply =
        call("script.evaluate",
             "{\"expression\":" + Quoted(expression) + ",\"target\":{\"context\":" + Quoted(context) +
                 "},\"awaitPromise\":" + (awaitPromise ? "true" : "false") + ",\"resultOwnership\":\"none\"}");
    // A script that throws is still a successful command in BiDi, with a result of type exception,
    // so call lets it through and it is caught here.
    if (!reply || reply->find("\"type\":\"exception\"") != std::string::npos) return std::nullopt;
    // Works for string results only, which is why both callers convert theirs with String.
    return StringField(*reply, "value");
  }
};

FirefoxBrowser::FirefoxBrowser() : state(std::make_unique<State>()) {
  // A writable array, because mkdtemp puts the chosen name in place of the X's.
  char pattern[] = "/tmp/web-e2e-firefox-XXXXXX";
  if (mkdtemp(pattern) == nullptr) throw std::runtime_error("no folder for Firefox's profile");
  state->profile = pattern;
  // The temporary stream is closed at the end of this statement, so the preferences are on disk
  // before Firefox starts and reads them.
  std::ofstream(state->profile / "user.js") << kProfilePreferences;
  // Started on a page of its own rather than a blank one, which would keep the focus in the address bar.
  state->process.emplace(xharness::detail::SpawnRequest{DISPATCH_FIREFOX,
                                                        {"--headless", "--remote-debugging-port", "0", "--profile",
                                                         state->profile.string(), "--no-remote", "data:text/html,"},
                                                        {"MOZ_DISABLE_NONLOCAL_CONNECTIONS=1"},
                                                        {},
                                                        -1,
                                                        state->errors.descriptor()});
  const std::string listening = "WebDriver BiDi listening on ws://127.0.0.1:";
  if (!xharness::waitUntil([&] { return state->errors.text().find(listening) != std::string::npos; }, kStartDeadline)) {
    throw std::runtime_error("Firefox started no WebDriver BiDi server: " + state->errors.text());
  }
  const std::string text = state->errors.text();
  // stoi stops at the first character that is not a digit, so what follows the port does no harm.
  const int port = std::stoi(text.substr(text.find(listening) + listening.size()));
  state->socket.emplace(port, "/session");
  // The tree is asked for only once a session exists; a refused session gives nullopt and ends in
  // the throw below.
  const auto context = state->call("session.new", R"({"capabilities":{}})")
                           ? state->call("browsingContext.getTree", "{}")
                           : std::nullopt;
  const auto id = context ? StringField(*context, "context") : std::nullopt;
  if (!id) throw std::runtime_error("Firefox gave no page to drive: " + state->errors.text());
  state->context = *id;
}

FirefoxBrowser::~FirefoxBrowser() = default;

bool FirefoxBrowser::open(const std::string& url) {
  return state
      ->call("browsingContext.navigate",
             "{\"context\":" + Quoted(state->context) + ",\"url\":" + Quoted(url) + ",\"wait\":\"complete\"}")
      .has_value();
}

bool FirefoxBrowser::runBeforeEachPage(const std::string& script) {
  // BiDi takes a function, not a bare script. The line break before the brace keeps a trailing //
  // comment in the script from swallowing it.
  return state->call("script.addPreloadScript", "{\"functionDeclaration\":" + Quoted("() => {" + script + "\n}") + "}")
      .has_value();
}

std::optional<std::string> FirefoxBrowser::evaluate(const std::string& expression) {
  return state->evaluate("String(" + expression + ")", false);
}

std::optional<std::string> FirefoxBrowser::evaluatePromise(const std::string& expression) {
  // Promise.resolve lets a plain value pass as well. A rejected promise comes back as an
  // exception, hence nullopt.
  return state->evaluate("Promise.resolve(" + expression + ").then(String)", true);
}

bool FirefoxBrowser::perform(const std::string& sequence) {
  return state
      ->call("input.performActions", "{\"context\":" + Quoted(state->context) + ",\"actions\":[" + sequence + "]}")
      .has_value();
}

std::string FirefoxBrowser::log() const { return state->errors.text(); }

}  // namespace webharness
