// The web build's page in headless Chromium, Firefox or WebKitGTK: served, opened with its start, and driven
// as a user drives it.
#include "e2e/web/web_board.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "support/process_times.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;
using webharness::Quoted;

// The page compiles its WebAssembly and starts its workers first, which takes a while on a busy machine.
constexpr Milliseconds kFirstPictureDeadline = 30s;

// The page's folder: the build's, or the one DISPATCH_WEB_PAGE names (the web package, unpacked); the
// board with faults has a page of its own.
std::string FolderOf(Program program) {
  if (program == Program::BoardWithFaults) return DISPATCH_WEB_FAULTY_BOARD;
  const char* named = std::getenv("DISPATCH_WEB_PAGE");
  return named != nullptr ? named : DISPATCH_WEB_BOARD;
}

// A script that gives the program of the page its arguments and, before it runs, its environment: the
// page's scripts each assign their Module, the program's settings, and the program reads both from it.
std::string StartScript(const Start& start) {
  std::string arguments;
  for (const std::string& argument : start.arguments) arguments += (arguments.empty() ? "" : ",") + Quoted(argument);
  std::string environment;
  for (const std::string& entry : start.environment) {
    const size_t equals = entry.find('=');
    if (equals == std::string::npos) throw std::invalid_argument("no value in the environment entry " + entry);
    environment +=
        (environment.empty() ? "" : ",") + Quoted(entry.substr(0, equals)) + ":" + Quoted(entry.substr(equals + 1));
  }
  return "(() => { const start = { arguments: [" + arguments + "], environment: {" + environment + R"(} };
  let module;
  Object.defineProperty(window, 'Module', {
    configurable: true,
    get: () => module,
    set: (value) => {
      if (value !== module) {
        value.arguments = start.arguments;
        value.preRun = [].concat(value.preRun || [], [() => Object.assign(ENV, start.environment)]);
      }
      module = value;
    },
  });
})();)";
}

// The key as the browser reports it; Ctrl+Pause is the Break key.
webharness::Key KeyOf(Key key, unsigned modifiers) {
  if (!key.named) return webharness::Key::Character(key.character);
  switch (*key.named) {
    case NamedKey::Enter: return webharness::Key::Enter;
    case NamedKey::Escape: return webharness::Key::Escape;
    case NamedKey::Tab: return webharness::Key::Tab;
    case NamedKey::Backspace: return webharness::Key::Backspace;
    case NamedKey::Pause: return (modifiers & kCtrl) != 0 ? webharness::Key::Break : webharness::Key::Pause;
    case NamedKey::ScrollLock: return webharness::Key::ScrollLock;
  }
  return webharness::Key::Enter;
}

// The browser's own window, which a desktop that names no size keeps.
constexpr xharness::ScreenSize kWindowSize{1024, 768};

// The page in each of the three engines; Chromium's is the target of the tests of what only the page has.
const bool registered = RegisterTarget({"Web", Platform::Web, 32, 10s,
                                        [](const Desktop& desktop) { return std::make_unique<WebBoard>(desktop); }}) &&
                        RegisterTarget({"WebFirefox", Platform::Web, 32, 10s,
                                        [](const Desktop& desktop) {
                                          return std::make_unique<WebBoard>(desktop, webharness::Engine::Firefox);
                                        }}) &&
                        RegisterTarget({"WebWebKit", Platform::Web, 32, 10s, [](const Desktop& desktop) {
                                          return std::make_unique<WebBoard>(desktop, webharness::Engine::WebKit);
                                        }});
// Copies the page's folder into copy, an empty folder, with an index.html that runs script before the
// page's own scripts, for a browser that cannot be told to (classic WebDriver): the same page, started as
// the script says.
void CopyStartedBy(const std::string& folder, const std::string& script, const std::filesystem::path& copy) {
  std::filesystem::copy(folder, copy, std::filesystem::copy_options::recursive);
  std::ifstream in(copy / "index.html");
  std::string index((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string first = "<script src=\"page.js\"></script>";
  const size_t at = index.find(first);
  if (at == std::string::npos) throw std::runtime_error("the page's index.html loads no page.js");
  index.insert(at, "<script>" + script + "</script>\n");
  std::ofstream(copy / "index.html", std::ios::trunc) << index;
}

// The processes of the page in each engine's own browser.
const char* PageProcessMarker(webharness::Engine engine) {
  switch (engine) {
    case webharness::Engine::Chromium: return "--type=renderer";
    case webharness::Engine::Firefox: return "-contentproc";
    case webharness::Engine::WebKit: return "WebKitWebProcess";
  }
  return "";
}

}  // namespace

WebBoard::WebBoard(const Desktop& desktop, webharness::Engine browserEngine)
    : engine(browserEngine), shownOn(desktop), page(webharness::StartBrowser(browserEngine)) {}

void WebBoard::start(const Start& start) { startAt("", start); }

void WebBoard::startAt(const std::string& query, const Start& start) {
  if (shownOn.scale != 1 || shownOn.screen) {
    const xharness::ScreenSize size = shownOn.screen.value_or(kWindowSize);
    if (!page->emulateScreen(size.width, size.height, shownOn.scale)) {
      throw std::runtime_error("the browser takes no screen of its own: " + page->log());
    }
  }
  std::string folder = FolderOf(start.program);
  if ((!start.arguments.empty() || !start.environment.empty()) && !page->runBeforeEachPage(StartScript(start))) {
    char pattern[] = "/tmp/web-e2e-started-XXXXXX";
    if (mkdtemp(pattern) == nullptr) throw std::runtime_error("no folder for the started page");
    startedCopy = pattern;
    CopyStartedBy(folder, StartScript(start), startedCopy);
    folder = startedCopy.string();
  }
  server.emplace(folder);
  if (!page->open(server->address() + query)) throw std::runtime_error("the page did not load: " + page->log());
}

WebBoard::~WebBoard() {
  server.reset();
  std::error_code ignored;
  if (!startedCopy.empty()) std::filesystem::remove_all(startedCopy, ignored);
}

bool WebBoard::waitWindow() {
  if (page->evaluate("crossOriginIsolated") != "true") {
    problems += "the page is not cross-origin isolated, so its program's threads cannot start\n";
    return false;
  }
  return page->waitFor("document.title === 'Untitled — Dispatch board' && Module.page.figures.firstPictureMs !== null",
                       kFirstPictureDeadline);
}

bool WebBoard::windowOpen() { return page->evaluate("document.body.dataset.exitCode === undefined") == "true"; }

bool WebBoard::windowShown() { return page->evaluate("Module.page.figures.firstPictureMs !== null") == "true"; }

bool WebBoard::focus() { return page->evaluate("document.getElementById('board').focus()").has_value(); }

std::optional<Picture> WebBoard::shoot() { return page->canvasPixels(); }

// The canvas's part of the window's picture, where the page shows it in the device's pixels.
std::optional<Picture> WebBoard::shootAsShown() {
  const std::optional<std::string> place = page->evaluate(R"((() => {
    const shown = document.getElementById('board').getBoundingClientRect();
    return [shown.left, shown.top, shown.width, shown.height].map((v) => Math.round(v * devicePixelRatio)).join(' ');
  })())");
  const std::optional<Picture> window = page->screenshot();
  if (!place || !window) return std::nullopt;
  xharness::PixelArea area;
  std::istringstream(*place) >> area.x >> area.y >> area.width >> area.height;
  return window->part(area);
}

std::optional<Picture> WebBoard::shootScreen() { return page->screenshot(); }

bool WebBoard::type(const std::string& text) { return page->type(text); }

bool WebBoard::flood(const std::string& text) { return page->type(text); }

bool WebBoard::press(Key key, unsigned modifiers) {
  struct Held {
    Modifier modifier;
    const webharness::Key& key;
    int bit;
  };
  const Held held[] = {{kCtrl, webharness::Key::Ctrl, webharness::kCtrl},
                       {kAlt, webharness::Key::Alt, webharness::kAlt},
                       {kShift, webharness::Key::Shift, webharness::kShift}};
  int bits = 0;
  for (const Held& h : held) {
    if ((modifiers & h.modifier) == 0) continue;
    bits |= h.bit;
    if (!page->down(h.key, bits)) return false;
  }
  if (!page->press(KeyOf(key, modifiers), bits)) return false;
  for (const Held& h : held) {
    if ((modifiers & h.modifier) == 0) continue;
    bits &= ~h.bit;
    if (!page->up(h.key, bits)) return false;
  }
  return true;
}

bool WebBoard::close() { return false; }

std::optional<Box> WebBoard::waitBox(Milliseconds deadline) {
  if (!page->waitFor("document.getElementById('box').open && Module.page.figures.boxes > " + std::to_string(boxesSeen),
                     deadline)) {
    return std::nullopt;
  }
  const std::optional<std::string> shown = page->evaluate("Module.page.figures.boxes");
  const std::optional<std::string> caption = page->evaluate("document.querySelector('#box h1').textContent");
  const std::optional<std::string> text = page->evaluate("document.querySelector('#box pre').textContent");
  const std::optional<std::string> labels =
      page->evaluate("[...document.querySelectorAll('#box button')].map((b) => b.textContent).join('\\n')");
  if (!shown || !caption || !text || !labels) return std::nullopt;
  boxesSeen = std::stoi(*shown);
  std::vector<std::string> buttons;
  for (size_t start = 0; start <= labels->size();) {
    const size_t end = std::min(labels->find('\n', start), labels->size());
    buttons.push_back(labels->substr(start, end - start));
    start = end + 1;
  }
  return Box{*caption, *text, buttons};
}

// The box has the focus, on its first button.
bool WebBoard::answerBox(Key key) { return press(key, 0); }

bool WebBoard::boxOpen() { return page->evaluate("document.getElementById('box').open") == "true"; }

std::optional<End> WebBoard::waitEnd(Milliseconds deadline) {
  if (!page->waitFor("document.body.dataset.exitCode !== undefined", deadline)) return std::nullopt;
  const std::optional<std::string> code = page->evaluate("document.body.dataset.exitCode");
  if (!code || *code == "abort") return End{End::Kind::Crashed, 0};
  // The page says so under the board, in full: after a failed end, with the last line of the standard error.
  const std::optional<std::string> said = page->evaluate("document.getElementById('end').textContent");
  const std::string sentence = "The board has ended with exit code " + *code + ".";
  const bool told = said == sentence || (*code != "0" && said && said->ends_with(" " + sentence));
  if (!told) return End{};
  return End::Exited(std::stoll(*code));
}

std::optional<std::string> WebBoard::waitAnswer(Milliseconds deadline) {
  if (!waitEnd(deadline)) return std::nullopt;
  const std::optional<std::string> said = page->evaluate("document.getElementById('end').textContent");
  const size_t sentence = said ? said->rfind(" The board has ended with exit code ") : std::string::npos;
  if (sentence == std::string::npos) return std::nullopt;
  return said->substr(0, sentence);
}

// The renderers of this test's own browser: the page's among them, the others idle.
std::optional<double> WebBoard::processorSeconds() {
  const std::vector<int> renderers = process_times::Descendants(getpid(), PageProcessMarker(engine));
  if (renderers.empty()) return std::nullopt;
  double seconds = 0;
  for (const int renderer : renderers) {
    seconds += process_times::ProcessSeconds(renderer).value_or(0);
  }
  return seconds;
}

std::optional<Streams> WebBoard::streams() { return std::nullopt; }

std::string WebBoard::log() {
  return problems + "the page says: " + page->evaluate("document.getElementById('end').textContent").value_or("") +
         "\nthe browser's log:\n" + page->log();
}

}  // namespace e2e
