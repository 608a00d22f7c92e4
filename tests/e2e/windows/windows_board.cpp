// The Windows build's board under Wine: installed, launched, its window and boxes found through the
// launcher's reports, its whole exit code and the files of its standard streams.
#include "e2e/windows/windows_board.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace e2e {
namespace {

using namespace std::chrono_literals;

// The first window of a fresh prefix waits for Wine's services to start.
constexpr Milliseconds kFirstWindowDeadline = 60s;
// An answered box is gone from the screen within this.
constexpr Milliseconds kAnsweredBoxDeadline = 3s;
// The folder of the prefix that the program is installed in, C:\board.
constexpr const char* kProgramFolder = "board";

bool IsBoardWindow(const xharness::WindowsWindow& shown) {
  return shown.caption == "Untitled" && shown.client.width == 640 && shown.client.height == 480;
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

const bool registered =
    RegisterTarget({"Windows", Platform::Windows, 32, 20s, [] { return std::make_unique<WindowsBoard>(); }});

}  // namespace

void WindowsBoard::start(const Start& start) {
  const std::string program = start.program == Program::Board ? DISPATCH_WINDOWS_BOARD : DISPATCH_WINDOWS_FAULTY_BOARD;
  if (!std::filesystem::exists(program)) throw std::runtime_error("no Windows executable at " + program);
  run(wine.install(program, kProgramFolder), kProgramFolder, start.arguments, start.environment);
}

void WindowsBoard::run(const std::string& windowsProgram, const std::string& folder,
                       const std::vector<std::string>& arguments, const std::vector<std::string>& environment) {
  programFolder = folder;
  launched.emplace(WINE_LAUNCHER, wine, x, windowsProgram, arguments, environment);
}

// The X window is Wine's frame; the board's screen is the client area that the launcher reports inside it.
bool WindowsBoard::waitWindow() {
  const std::optional<xharness::WindowsWindow> shown = launched->waitWindow(IsBoardWindow, kFirstWindowDeadline);
  if (!shown) return false;
  const std::optional<xharness::WindowId> frame = x.findWindow("Untitled", kFirstWindowDeadline);
  if (!frame) return false;
  const std::optional<xharness::WindowGeometry> geometry = x.windowGeometry(*frame);
  if (!geometry || geometry->width != shown->frameWidth || geometry->height != shown->frameHeight) return false;
  return found(*frame, shown->client);
}

bool WindowsBoard::windowShown() { return launched && !launched->windows().empty(); }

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
  if (!box || !x.focus(*box) || !press(key, 0)) return false;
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

// SDL sends the streams to files beside the program, which it removes when they stay empty.
std::optional<Streams> WindowsBoard::streams() {
  return Streams{StreamText(wine.hostPath(programFolder, "stdout.txt")),
                 StreamText(wine.hostPath(programFolder, "stderr.txt"))};
}

std::string WindowsBoard::log() { return launched ? launched->log() : std::string(); }

}  // namespace e2e
