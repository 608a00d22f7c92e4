// The Linux build's board under the X server: started, its window and boxes found, its end taken.
#include "e2e/x11/x11_board.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>

#include "support/process_times.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;

// The window comes within this, even in a sanitizer build on a busy machine.
constexpr Milliseconds kWindowDeadline = 20s;

// The program under test: the one that names (a sanitizer build, say), or this build's.
std::string ProgramNamedOr(const char* variable, const char* built) {
  const char* named = std::getenv(variable);
  // A variable that is set but empty counts as unset, so the built path is used then too.
  return named != nullptr && *named != '\0' ? named : built;
}

// Each kind of program has its own variable, so the ordinary board and the faulty one can be
// replaced separately.
std::string ProgramOf(Program program) {
  return program == Program::Board ? ProgramNamedOr("DISPATCH_BOARD_UNDER_TEST", DISPATCH_BOARD_BINARY)
                                   : ProgramNamedOr("DISPATCH_FAULTY_BOARD_UNDER_TEST", FAULTY_BOARD_BINARY);
}

// A box's picture once two shots 100 ms apart agree and it has been drawn (more than one colour).
std::optional<Picture> SettledPicture(const xharness::XServer& x, xharness::WindowId box) {
  // Nullopt here means "not yet" rather than failure: a window that has gone, or is still being
  // drawn, makes the caller's polling try again.
  const std::optional<Picture> before = x.windowPixels(box);
  std::this_thread::sleep_for(100ms);
  const std::optional<Picture> after = x.windowPixels(box);
  if (!before || !after || before->pixels != after->pixels || after->pixels.empty()) return std::nullopt;
  // One pixel that differs from the first proves a second colour; a window of a single colour
  // counts as not drawn yet.
  for (const uint32_t pixel : after->pixels)
    if (pixel != after->pixels.front()) return after;
  return std::nullopt;
}

// Registration happens as this constant is initialised, so the target needs no call from
// elsewhere.
const bool registered = RegisterTarget(
    {"X11", Platform::X11, 8, 1s, [](const Desktop& desktop) { return std::make_unique<X11Board>(desktop); }});

}  // namespace

std::optional<xharness::WindowId> NextBoxWindow(const xharness::XServer& x, const std::string& captionPattern,
                                                const std::optional<Picture>& before, std::optional<Picture>& shown,
                                                Milliseconds deadline) {
  std::optional<xharness::WindowId> next;
  // The wait's own result is not needed: next stays empty when the deadline passes.
  xharness::waitUntil(
      [&] {
        // The search does not stop at the first match, so the last qualifying window in the list
        // wins, and next and shown are set together.
        for (const xharness::WindowId box : x.windowsMatching(captionPattern)) {
          const std::optional<Picture> picture = SettledPicture(x, box);
          // Pictures are compared, not window ids, so a box already answered but still on the
          // screen is passed over, while a new report in the same window counts.
          if (picture && (!before || picture->pixels != before->pixels)) {
            next = box;
            shown = picture;
          }
        }
        return next.has_value();
      },
      deadline);
  return next;
}

void X11Board::start(const Start& start) {
  // The resource has to be in place before the program starts below.
  if (desktop.scale != 1 && !x.setResources("Xft.dpi:\t" + std::to_string(desktop.dpi()) + "\n")) {
    throw std::runtime_error("the X server took no Xft.dpi");
  }
  std::vector<std::string> environment{"SDL_AUDIODRIVER=dummy"};
  environment.insert(environment.end(), start.environment.begin(), start.environment.end());
  run.emplace(ProgramOf(start.program), start.arguments, x.environment(environment));
}

bool X11Board::waitWindow() {
  const std::optional<xharness::WindowId> shown = x.findWindow("Untitled", kWindowDeadline);
  // False also when the window came but could not be given the focus.
  return shown && found(*shown);
}

bool X11Board::windowShown() { return !x.windowsMatching("Untitled").empty(); }

std::optional<Box> X11Board::waitBox(Milliseconds deadline) {
  // Until answerBox succeeds answeredPicture stays as it was, so a second wait can return the same
  // box again.
  pendingBox = NextBoxWindow(x, kBoxCaptions, answeredPicture, pendingPicture, deadline);
  if (!pendingBox) return std::nullopt;
  return Box{x.windowName(*pendingBox), std::nullopt, std::nullopt};
}

bool X11Board::answerBox(Key key) {
  // Keys go to the focused window, so the box takes the focus before the key is sent. On failure
  // the box stays pending and can be answered again.
  if (!pendingBox || !x.focus(*pendingBox) || !press(key, 0)) return false;
  // From here on, waitBox takes this picture for the old report and waits for a different one.
  answeredPicture = pendingPicture;
  pendingBox.reset();
  return true;
}

std::optional<End> X11Board::waitEnd(Milliseconds deadline) {
  if (!run) return std::nullopt;
  const std::optional<int> status = run->waitExit(deadline);
  if (!status) return std::nullopt;
  // A signal's number is carried as 128 plus the signal: status 139 becomes Crashed with 11.
  return run->endedBySignal() ? End{End::Kind::Crashed, *status - 128} : End::Exited(*status);
}

std::optional<std::string> X11Board::waitAnswer(Milliseconds deadline) {
  // Output is read only after the program has ended, so nothing is still to be written. Anything
  // on standard error takes the place of standard output.
  if (!waitEnd(deadline)) return std::nullopt;
  const std::string errors = run->stderrText();
  return errors.empty() ? run->stdoutText() : errors;
}

std::optional<double> X11Board::processorSeconds() {
  if (!run) return std::nullopt;
  return process_times::ProcessSeconds(run->pid());
}

std::optional<Streams> X11Board::streams() {
  if (!run) return std::nullopt;
  return Streams{run->stdoutText(), run->stderrText()};
}

std::string X11Board::log() {
  return run ? "standard error:\n" + run->stderrText() + "X server:\n" + x.serverLog() : x.serverLog();
}

}  // namespace e2e
