// A Windows program run through the launcher under Wine, and the launcher's reports read back.
#include <sstream>
#include <string_view>

#include "harness/wine_harness.h"

namespace xharness {
namespace {

// The launcher writes one report a line, its fields separated by tabs, with \t, \n, \r and \\ in texts.
std::vector<std::string> FieldsOf(const std::string& line) {
  // Starting with one empty field gives even an empty line a field, so callers may read the first
  // field of a report without checking. A tab at the end of a line adds an empty last field, which
  // keeps the field counts tested below exact.
  std::vector<std::string> fields(1);
  for (size_t at = 0; at < line.size(); ++at) {
    const char c = line[at];
    if (c == '\t') {
      fields.emplace_back();
    } else if (c == '\\' && at + 1 < line.size()) {
      // Stepping over the escaped character here keeps it from being read again: two backslashes
      // and a t become a backslash and a t, not a tab. A lone backslash at the very end of a line
      // is kept as it is.
      const char escaped = line[++at];
      fields.back() += escaped == 't' ? '\t' : escaped == 'n' ? '\n' : escaped == 'r' ? '\r' : escaped;
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

// Whole lines only: the last one may still be being written.
std::vector<std::vector<std::string>> ReportsIn(const std::string& output) {
  std::vector<std::vector<std::string>> reports;
  size_t start = 0;
  // Each search starts just past the last newline, and what follows the final newline is left out:
  // "a\nb" yields the one report "a".
  for (size_t end = output.find('\n'); end != std::string::npos; end = output.find('\n', start)) {
    reports.push_back(FieldsOf(output.substr(start, end - start)));
    start = end + 1;
  }
  return reports;
}

// Splits at '|', so "&Yes|&No" gives two buttons and an empty list gives none.
std::vector<std::string> ButtonsOf(const std::string& list) {
  std::vector<std::string> buttons;
  std::istringstream names(list);
  for (std::string name; std::getline(names, name, '|');) buttons.push_back(name);
  return buttons;
}

std::optional<WindowsWindow> WindowOf(const std::vector<std::string>& report) {
  constexpr size_t kFields = 12;
  // The kind, five texts, two frame sizes and four client numbers make twelve fields; a line of
  // any other kind or length is no window report.
  if (report.size() != kFields || report[0] != "window") return std::nullopt;
  try {
    // The values fill the struct by position, so their order must follow its members.
    return WindowsWindow{
        report[1],
        report[2],
        report[3],
        report[4],
        ButtonsOf(report[5]),
        std::stoi(report[6]),
        std::stoi(report[7]),
        PixelArea{std::stoi(report[8]), std::stoi(report[9]), std::stoi(report[10]), std::stoi(report[11])}};
  } catch (const std::exception&) {
    // A number that does not parse or does not fit an int drops this one report, not the whole
    // reading.
    return std::nullopt;
  }
}

std::optional<WindowsEnd> EndOf(const std::vector<std::string>& report) {
  if (report.size() != 2) return std::nullopt;
  const std::string_view kind = report[0];
  const WindowsEnd::Kind ending = kind == "exit"          ? WindowsEnd::Kind::Exited
                                  : kind == "crash"       ? WindowsEnd::Kind::Crashed
                                  : kind == "not-started" ? WindowsEnd::Kind::NotStarted
                                                          : WindowsEnd::Kind::Unreported;
  if (ending == WindowsEnd::Kind::Unreported) return std::nullopt;
  try {
    // Base 0 takes the notation from the text: "3" is read as decimal and "0xC0000005" as
    // hexadecimal, which still fits the 32 bits of the code.
    return WindowsEnd{ending, static_cast<uint32_t>(std::stoul(report[1], nullptr, 0))};
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::vector<std::string> LauncherArguments(const std::string& launcher, const std::string& program,
                                           const std::vector<std::string>& arguments) {
  std::vector<std::string> all{launcher, program};
  all.insert(all.end(), arguments.begin(), arguments.end());
  return all;
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const WindowsEnd& end) {
  switch (end.kind) {
    case WindowsEnd::Kind::Exited: return out << "exit code " << end.code;
    // The stream is put back to decimal, or later numbers written to it would come out in
    // hexadecimal.
    case WindowsEnd::Kind::Crashed: return out << "crash, exception 0x" << std::hex << end.code << std::dec;
    case WindowsEnd::Kind::NotStarted: return out << "not started, error " << end.code;
    case WindowsEnd::Kind::Unreported: break;
  }
  return out << "no report of the end";
}

WindowsProgramRun::WindowsProgramRun(const std::string& launcher, const WinePrefix& prefix, const XServer& x,
                                     const std::string& program, const std::vector<std::string>& arguments,
                                     const std::vector<std::string>& environment)
    : launcherRun("wine", LauncherArguments(launcher, program, arguments), prefix.environment(x, environment)) {}

std::vector<WindowsWindow> WindowsProgramRun::windows() const {
  std::vector<WindowsWindow> found;
  for (const std::vector<std::string>& report : ReportsIn(launcherRun.stdoutText())) {
    if (std::optional<WindowsWindow> window = WindowOf(report)) found.push_back(std::move(*window));
  }
  return found;
}

std::optional<WindowsWindow> WindowsProgramRun::waitWindow(const std::function<bool(const WindowsWindow&)>& wanted,
                                                           Milliseconds timeout, size_t earlier) const {
  std::optional<WindowsWindow> match;
  waitUntil(
      [&] {
        // Counting starts afresh on each poll because windows() lists every report from the
        // beginning. With earlier 1 and two matching reports, the first raises matched from 0 to 1
        // and the second is taken.
        size_t matched = 0;
        for (const WindowsWindow& window : windows()) {
          if (wanted(window) && matched++ == earlier) {
            match = window;
            return true;
          }
        }
        return false;
      },
      timeout);
  return match;
}

std::optional<WindowsEnd> WindowsProgramRun::waitEnd(Milliseconds timeout) {
  // The reports are read after the launcher has exited, so an end report is not missed merely
  // because it had yet to be written.
  if (!launcherRun.waitExit(timeout)) return std::nullopt;
  for (const std::vector<std::string>& report : ReportsIn(launcherRun.stdoutText())) {
    if (std::optional<WindowsEnd> end = EndOf(report)) return end;
  }
  // The launcher ended but left no readable end report: the result is Unreported, which a caller
  // can tell from the nullopt of a timeout.
  return WindowsEnd{};
}

std::string WindowsProgramRun::log() const {
  return "launcher's reports:\n" + launcherRun.stdoutText() + "Wine's messages:\n" + launcherRun.stderrText();
}

}  // namespace xharness
