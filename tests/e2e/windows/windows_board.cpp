// The Windows build's board under Wine: installed, launched, its window and boxes found through the
// launcher's reports, its whole exit code and the files of its standard streams.
#include "e2e/windows/windows_board.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "support/process_times.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;

// The first window of a fresh prefix waits for Wine's services to start.
constexpr Milliseconds kFirstWindowDeadline = 60s;
// An answered box is gone from the screen within this.
constexpr Milliseconds kAnsweredBoxDeadline = 3s;
// The folder of the prefix that the program is installed in, C:\board.
constexpr const char* kProgramFolder = "board";
// The caption of the box that answers the command line.
constexpr const char* kAnswerCaption = "Dispatch board";

// The board's 640 x 480 screen at a whole scale, the monitor's.
bool IsBoardWindow(const xharness::WindowsWindow& shown) {
  const int scale = shown.client.width / 640;
  return shown.caption == "Untitled" && scale >= 1 && shown.client.width == 640 * scale &&
         shown.client.height == 480 * scale;
}

bool IsBox(const xharness::WindowsWindow& shown) { return xharness::matchesWhole(shown.caption, kBoxCaptions); }

// A button's label as the user reads it, without the '&' that marks its mnemonic.
std::string Label(std::string button) {
  std::erase(button, '&');
  return button;
}

// A stream's file as a test reads it: nothing when there is none, and a note of an empty file left behind,
// which the program must have removed.
std::string StreamText(const std::string& path) {
  std::ifstream file(path);
  if (!file) return {};
  std::ostringstream text;
  text << file.rdbuf();
  return text.str().empty() ? "(" + std::filesystem::path(path).filename().string() + " left behind empty)"
                            : text.str();
}

const bool registered = RegisterTarget({"Windows", Platform::Windows, 32, 20s, [](const Desktop& desktop) {
                                          return std::make_unique<WindowsBoard>(desktop);
                                        }});

}  // namespace

void WindowsBoard::start(const Start& start) {
  const std::string program = start.program == Program::Board ? DISPATCH_WINDOWS_BOARD : DISPATCH_WINDOWS_FAULTY_BOARD;
  if (!std::filesystem::exists(program)) throw std::runtime_error("no Windows executable at " + program);
  if (desktop.scale != 1 && !wine.setDpi(x, static_cast<int>(desktop.dpi()))) {
    throw std::runtime_error("the Wine prefix took no DPI");
  }
  run(wine.install(program, kProgramFolder), kProgramFolder, start.arguments, start.environment);
}

void WindowsBoard::run(const std::string& windowsProgram, const std::string& folder,
                       const std::vector<std::string>& arguments, const std::vector<std::string>& environment) {
  programFolder = folder;
  launched.emplace(WINE_LAUNCHER, wine, x, windowsProgram, arguments, environment);
}

bool WindowsBoard::useWinesDefaultsUnderAWindowManager() {
  xharness::ProgramRun settings("wine", {"reg", "delete", R"(HKCU\Software\Wine\X11 Driver)", "/v", "Managed", "/f"},
                                wine.environment(x));
  if (settings.waitExit(kFirstWindowDeadline) != 0) {
    problems += "Wine's window settings were not reset: " + settings.stderrText() + "\n";
    return false;
  }
  if (!x.startWindowManager()) {
    problems += "no window manager: " + x.serverLog() + "\n";
    return false;
  }
  windowManager = true;
  return true;
}

// Without a window manager the X window is Wine's frame and the board's screen is the client area that the
// launcher reports inside it; under one, the X window is the client area alone.
bool WindowsBoard::waitWindow() {
  const std::optional<xharness::WindowsWindow> shown = launched->waitWindow(IsBoardWindow, kFirstWindowDeadline);
  if (!shown) return false;
  const std::optional<xharness::WindowId> frame = x.findWindow("Untitled", kFirstWindowDeadline);
  if (!frame) return false;
  inWindow = windowManager ? xharness::PixelArea{0, 0, shown->client.width, shown->client.height} : shown->client;
  const std::optional<xharness::WindowGeometry> geometry = x.windowGeometry(*frame);
  const int width = windowManager ? inWindow.width : shown->frameWidth;
  const int height = windowManager ? inWindow.height : shown->frameHeight;
  if (!geometry || geometry->width != width || geometry->height != height) {
    problems += "the X window is not the board's frame\n";
    return false;
  }
  return found(*frame, inWindow);
}

bool WindowsBoard::windowShown() {
  if (!launched) return false;
  const std::vector<xharness::WindowsWindow> shown = launched->windows();
  return std::any_of(shown.begin(), shown.end(),
                     [](const xharness::WindowsWindow& w) { return w.caption == "Untitled"; });
}

std::vector<xharness::WindowsWindow> WindowsBoard::windows() const {
  return launched ? launched->windows() : std::vector<xharness::WindowsWindow>{};
}

bool WindowsBoard::focusOn(xharness::WindowId target) {
  if (!windowManager) return x.focus(target);
  return x.xdotool({"windowactivate", "--sync", std::to_string(target), "mousemove", "--window", std::to_string(target),
                    "20", "20"});
}

std::optional<Box> WindowsBoard::waitBox(Milliseconds deadline) {
  const std::optional<xharness::WindowsWindow> shown = launched->waitWindow(IsBox, deadline, boxesAnswered);
  if (!shown) return std::nullopt;
  pendingCaption = shown->caption;
  std::vector<std::string> buttons;
  for (const std::string& button : shown->buttons) buttons.push_back(Label(button));
  return Box{shown->caption, shown->text, buttons};
}

// The next box must not be looked for while this one is still on the screen. The X server may give the
// next one the same window, so a box that stays is no failure.
bool WindowsBoard::answerBox(Key key) {
  if (!pendingCaption) return false;
  const std::optional<xharness::WindowId> box = x.findWindow(*pendingCaption, kAnsweredBoxDeadline);
  if (!box || !focusOn(*box) || !press(key, 0)) return false;
  ++boxesAnswered;
  pendingCaption.reset();
  xharness::waitUntil([&] { return !x.windowVisible(*box); }, kAnsweredBoxDeadline);
  return true;
}

std::optional<End> WindowsBoard::waitEnd(Milliseconds deadline) {
  if (!launched) return std::nullopt;
  const std::optional<xharness::WindowsEnd> end = launched->waitEnd(deadline);
  if (!end) return std::nullopt;
  switch (end->kind) {
    case xharness::WindowsEnd::Kind::Exited: return End::Exited(end->code);
    case xharness::WindowsEnd::Kind::Crashed: return End{End::Kind::Crashed, end->code};
    case xharness::WindowsEnd::Kind::NotStarted:
    case xharness::WindowsEnd::Kind::Unreported: break;
  }
  return End{};
}

std::optional<std::string> WindowsBoard::waitAnswer(Milliseconds deadline) {
  if (!launched) return std::nullopt;
  const std::optional<xharness::WindowsWindow> shown = launched->waitWindow(
      [](const xharness::WindowsWindow& report) { return report.caption == kAnswerCaption; }, deadline);
  if (!shown || shown->buttons != std::vector<std::string>{"OK"}) return std::nullopt;
  const std::optional<xharness::WindowId> box = x.findWindow(kAnswerCaption, kAnsweredBoxDeadline);
  if (!box || !focusOn(*box) || !press(NamedKey::Enter, 0)) return std::nullopt;
  return shown->text;
}

// The board is a process that Wine started below the launcher.
std::optional<double> WindowsBoard::processorSeconds() {
  const std::vector<int> boards = process_times::Descendants(getpid(), "dispatch-board.exe");
  if (boards.size() != 1) return std::nullopt;
  return process_times::ProcessSeconds(boards.front());
}

// SDL sends the streams to files beside the program, which it removes when they stay empty.
std::optional<Streams> WindowsBoard::streams() {
  return Streams{StreamText(wine.hostPath(programFolder, "stdout.txt")),
                 StreamText(wine.hostPath(programFolder, "stderr.txt"))};
}

std::string WindowsBoard::log() { return problems + (launched ? launched->log() : std::string()); }

}  // namespace e2e
