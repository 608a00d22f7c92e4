// A prompt answered in a real window: keys through the X server, the echo and cursor block read back.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "harness/xserver_harness.h"

namespace {

using namespace std::chrono_literals;

constexpr int kPromptRow = 19;
constexpr int kFirstEchoColumn = 8;  // after "VALUE? "
constexpr uint32_t kWhite = 0xFFFFFF;

enum class CellLook { Black, White, Ink };

// What the probe prints for a stored text.
std::string StoredText(const std::string& text) {
  std::string printed = "text";
  for (const char byte : text) {
    char hex[4];
    std::snprintf(hex, sizeof hex, " %02X", static_cast<unsigned>(static_cast<unsigned char>(byte)));
    printed += hex;
  }
  return printed + "\n";
}

// A cell of the 8 x 16 grid: all black, all white (the cursor block over an empty cell), or
// something drawn in it.
std::optional<CellLook> LookOf(const std::optional<xharness::WindowPixels>& picture, int row, int column) {
  if (!picture || picture->width < 640 || picture->height < 480) return std::nullopt;
  bool allBlack = true;
  bool allWhite = true;
  for (int y = 16 * (row - 1); y < 16 * row; ++y) {
    for (int x = 8 * (column - 1); x < 8 * column; ++x) {
      allBlack = allBlack && picture->at(x, y) == 0;
      allWhite = allWhite && picture->at(x, y) == kWhite;
    }
  }
  return allBlack ? CellLook::Black : allWhite ? CellLook::White : CellLook::Ink;
}

class PromptInWindow : public ::testing::Test {
 protected:
  void Start(const std::string& kind) {
    run.emplace(LINE_INPUT_PROBE, std::vector<std::string>{kind}, x.environment({"SDL_AUDIODRIVER=dummy"}));
    window = x.findWindow("Untitled", 10s);
    ASSERT_TRUE(window) << run->stderrText();
    ASSERT_TRUE(x.focus(*window));
  }

  // Waits until the row after the prompt shows echo (spaces black, other characters drawn), the
  // cursor block just after it and nothing beyond.
  bool ShowsEcho(const std::string& echo) {
    const int length = static_cast<int>(echo.size());
    return xharness::waitUntil(
        [&] {
          const std::optional<xharness::WindowPixels> picture = x.windowPixels(*window);
          for (int i = 0; i < length; ++i) {
            const CellLook expected = echo[i] == ' ' ? CellLook::Black : CellLook::Ink;
            if (LookOf(picture, kPromptRow, kFirstEchoColumn + i) != expected) return false;
          }
          return LookOf(picture, kPromptRow, kFirstEchoColumn + length) == CellLook::White &&
                 LookOf(picture, kPromptRow, kFirstEchoColumn + length + 1) == CellLook::Black;
        },
        10s);
  }

  // Enter ends the line; the program prints what it stored and ends with status 0.
  void PressEnterAndExpectStored(const std::string& printed) {
    ASSERT_TRUE(x.key("Return"));
    EXPECT_EQ(run->waitExit(10s), 0) << run->stderrText();
    EXPECT_EQ(run->stdoutText(), printed);
  }

  bool hasWidth(int width) {
    return xharness::waitUntil(
        [&] {
          const std::optional<xharness::WindowGeometry> geometry = x.windowGeometry(*window);
          return geometry && geometry->width == width;
        },
        10s);
  }

  // The window's width once it has kept it for half a second: the full-screen steps asked for are over.
  std::optional<int> settledWidth() {
    std::optional<int> width;
    auto since = std::chrono::steady_clock::now();
    xharness::waitUntil(
        [&] {
          const std::optional<xharness::WindowGeometry> geometry = x.windowGeometry(*window);
          const std::optional<int> now = geometry ? std::optional<int>(geometry->width) : std::nullopt;
          if (now != width) {
            width = now;
            since = std::chrono::steady_clock::now();
          }
          return std::chrono::steady_clock::now() - since >= 500ms;
        },
        10s);
    return width;
  }

  void TearDown() override {
    if (run && run->isRunning()) run->kill();
  }

  xharness::XServer x;
  std::optional<xharness::ProgramRun> run;
  std::optional<xharness::WindowId> window;
};

TEST_F(PromptInWindow, StoresTheNumberTypedWithBackspaceAndARefusedKey) {
  Start("number");
  ASSERT_TRUE(ShowsEcho("")) << run->stderrText();
  ASSERT_TRUE(x.type("12"));
  ASSERT_TRUE(x.key("BackSpace"));
  ASSERT_TRUE(x.type("3x"));  // the x is refused and taken off the screen again
  EXPECT_TRUE(ShowsEcho("13"));
  PressEnterAndExpectStored("number 13\n");
}

TEST_F(PromptInWindow, StoresTheTextWithItsSpacesAndWithoutTheRefusedComma) {
  Start("text");
  ASSERT_TRUE(ShowsEcho("")) << run->stderrText();
  ASSERT_TRUE(x.type(" Main St, 4"));
  ASSERT_TRUE(x.key("Tab"));
  EXPECT_TRUE(ShowsEcho(" Main St 4      "));  // the Tab fills to the next stop
  PressEnterAndExpectStored("text 20 4D 61 69 6E 20 53 74 20 34 20 20 20 20 20 20\n");
}

TEST_F(PromptInWindow, TakesEveryKeyTypedFasterThanItPolls) {
  Start("text");
  ASSERT_TRUE(ShowsEcho("")) << run->stderrText();
  const std::string line = "the quick brown fox jumps over the lazy dog 0123456789 abcde";
  ASSERT_EQ(line.size(), 60u);
  ASSERT_TRUE(x.xdotool({"type", "--delay", "6", "--", line}));  // about 250 keys a second
  EXPECT_TRUE(ShowsEcho(line));
  PressEnterAndExpectStored(StoredText(line));
}

TEST_F(PromptInWindow, EveryEnterWhileAltIsHeldStepsTheDisplayAndTypesNothing) {
  Start("text");
  ASSERT_TRUE(ShowsEcho("")) << run->stderrText();
  ASSERT_TRUE(x.type("AIRPORT"));
  ASSERT_TRUE(ShowsEcho("AIRPORT"));
  ASSERT_TRUE(x.keyDown("Alt_L"));
  // The server's one mode, 1024 x 768, is already 4:3: each step goes to full screen or back.
  // SDL drops what the X server sends while it sets the video mode, so each press waits for the
  // step before it to be over, as a hand would.
  for (const int width : {1024, 640, 1024}) {
    ASSERT_TRUE(x.key("Return"));
    ASSERT_TRUE(hasWidth(width)) << run->stdoutText();
    ASSERT_EQ(settledWidth(), width);
  }
  ASSERT_TRUE(x.keyUp("Alt_L"));
  EXPECT_EQ(run->stdoutText(), "");  // the line is still being typed
  PressEnterAndExpectStored(StoredText("AIRPORT"));
}

TEST_F(PromptInWindow, QuickAltEntersTypeNothing) {
  Start("text");
  ASSERT_TRUE(ShowsEcho("")) << run->stderrText();
  ASSERT_TRUE(x.type("airport"));
  ASSERT_TRUE(ShowsEcho("airport"));
  std::vector<std::string> presses = {"key", "--delay", "12"};
  presses.insert(presses.end(), 8, "alt+Return");
  ASSERT_TRUE(x.xdotool(presses));
  // Some of these come while SDL sets a video mode and never arrive, so the steps may end in
  // full screen; one more takes the window back.
  if (settledWidth() == 1024) {
    ASSERT_TRUE(x.key("alt+Return"));
  }
  ASSERT_TRUE(hasWidth(640)) << run->stdoutText();
  // The line is still open and takes keys as typed: no Enter reached it, and Alt is not held.
  ASSERT_TRUE(x.type("x"));
  EXPECT_TRUE(ShowsEcho("airportx"));
  EXPECT_EQ(run->stdoutText(), "");
  // SDL may have lost the release of the last Return in a mode change and then ignores the next
  // press as one of a key already down; closing the window ends the prompt without one.
  ASSERT_TRUE(x.closeWindow(*window));
  EXPECT_EQ(run->waitExit(10s), 0) << run->stderrText();
  EXPECT_EQ(run->stdoutText(), "");
}

TEST_F(PromptInWindow, CtrlWithAKeyThatHasNoCtrlCodeTypesNothing) {
  Start("text");
  ASSERT_TRUE(ShowsEcho("")) << run->stderrText();
  ASSERT_TRUE(x.type("a"));
  ASSERT_TRUE(ShowsEcho("a"));
  // X attaches 27, 28, 29, 31, 127, 31 and 30 to these.
  ASSERT_TRUE(x.key("ctrl+3 ctrl+4 ctrl+5 ctrl+7 ctrl+8 ctrl+slash ctrl+asciitilde"));
  ASSERT_TRUE(x.type("b"));
  EXPECT_TRUE(ShowsEcho("ab"));
  PressEnterAndExpectStored(StoredText("ab"));
}

// Keys that end the line however they come: with Shift, and right after a dead key, which an input method
// takes them for the end of.
struct LineEnd {
  const char* name;
  const char* layout;  // setxkbmap's
  const char* keys;
  const char* stored;
};

void PrintTo(const LineEnd& line, std::ostream* out) { *out << line.layout << ": " << line.keys; }

class LineEnding : public PromptInWindow, public ::testing::WithParamInterface<LineEnd> {};

TEST_P(LineEnding, EndsTheLineTypedWithTheKeysBeforeIt) {
  if (std::system(("setxkbmap -display " + x.display() + " " + GetParam().layout).c_str()) != 0) {
    GTEST_SKIP() << "no keyboard layouts here (xkb-data)";
  }
  Start("text");
  ASSERT_TRUE(ShowsEcho("")) << run->stderrText();
  ASSERT_TRUE(x.key(GetParam().keys));
  EXPECT_EQ(run->waitExit(10s), 0) << run->stderrText();
  EXPECT_EQ(run->stdoutText(), StoredText(GetParam().stored));
}

INSTANTIATE_TEST_SUITE_P(Keys, LineEnding,
                         ::testing::Values(LineEnd{"ShiftEnter", "us", "a b shift+Return", "ab"},
                                           LineEnd{"BackspaceAndEnterAfterADeadKey", "de",
                                                   "a dead_acute BackSpace x dead_acute Return", "x"}),
                         [](const ::testing::TestParamInfo<LineEnd>& line) { return std::string(line.param.name); });

TEST_F(PromptInWindow, ClosingTheWindowDuringThePromptEndsWithStatus0) {
  Start("text");
  ASSERT_TRUE(ShowsEcho("")) << run->stderrText();
  ASSERT_TRUE(x.type("ab"));
  ASSERT_TRUE(ShowsEcho("ab"));
  ASSERT_TRUE(x.closeWindow(*window));
  EXPECT_EQ(run->waitExit(10s), 0) << run->stderrText();
  EXPECT_EQ(run->stdoutText(), "");  // the prompt was cut short: nothing was stored and printed
}

}  // namespace
