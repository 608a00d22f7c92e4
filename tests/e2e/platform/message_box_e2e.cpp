// The question and notice boxes in a real X server: found by their caption, answered by key, mouse and
// the window manager's close, with the answer seen in the probe's exit status; and what the manual page
// says of the error dialog's keys, each sentence tried on the box.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <thread>

#include "harness/xserver_harness.h"

using namespace std::chrono_literals;
using xharness::ProgramRun;
using xharness::WindowId;
using xharness::XServer;

namespace {

constexpr int kYesStatus = 10;
constexpr int kNoStatus = 20;
constexpr int kFailedStatus = 30;
constexpr int kNoticeStatus = 40;
const char* const kQuestionCaption = "Unhandled Error #5";

bool contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The buttons share the bottom row, Yes in its left half and No in its right half.
bool clickBottomRow(const XServer& x, WindowId dialog, int quarter) {
  const std::optional<xharness::WindowGeometry> geometry = x.windowGeometry(dialog);
  return geometry && x.click(dialog, geometry->width * quarter / 4, geometry->height - 30);
}

// Escape and the window manager's close offer no answer: the box is still there after them.
bool stillAsking(const XServer& x, WindowId dialog) {
  std::this_thread::sleep_for(500ms);
  return x.windowVisible(dialog);
}

// The manual page's sentences that each case tries on the box.
const std::string kLetterKeys = "Y chooses Yes and N chooses No.";
const std::string kFocusedButton = "Enter and Space choose the button that has the focus, Yes when the dialog opens.";
const std::string kFocusMoves = "Tab and the arrow keys move the focus between the buttons.";
const std::string kClicks = "A click on a button chooses it.";
const std::string kNoDismissal =
    "Escape and the dialog's close box do nothing: nothing is saved, and a key pressed out of habit must not end "
    "the board.";

struct Answering {
  const char* how;
  std::function<bool(const XServer&, WindowId)> answer;
  int status;
  std::string manual;  // the sentence of the manual page it tries, if any
};

void PrintTo(const Answering& answering, std::ostream* out) { *out << answering.how; }

class QuestionBoxAnswer : public ::testing::TestWithParam<Answering> {};

TEST_P(QuestionBoxAnswer, EndsTheWaitWithThatAnswer) {
  XServer x;
  ProgramRun probe(PLATFORM_PROBE, {"question"}, x.environment());
  const std::optional<WindowId> dialog = x.findWindow(kQuestionCaption, 10s);
  ASSERT_TRUE(dialog) << probe.stderrText();
  // Nobody gives a new window the keyboard under a bare X server: the dialog takes it itself.
  ASSERT_TRUE(xharness::waitUntil([&] { return x.focusedWindow() == *dialog; }, 5s));
  ASSERT_TRUE(GetParam().answer(x, *dialog));
  EXPECT_EQ(probe.waitExit(10s), GetParam().status) << probe.stderrText();
  EXPECT_EQ(probe.stderrText(), "");
  EXPECT_FALSE(x.windowExists(*dialog));
}

const Answering kAnswerings[] = {
    {"y", [](const XServer& x, WindowId) { return x.key("y"); }, kYesStatus, kLetterKeys},
    {"shift+y", [](const XServer& x, WindowId) { return x.key("shift+y"); }, kYesStatus, {}},
    {"n", [](const XServer& x, WindowId) { return x.key("n"); }, kNoStatus, kLetterKeys},
    {"Return on the default Yes", [](const XServer& x, WindowId) { return x.key("Return"); }, kYesStatus,
     kFocusedButton},
    {"space on the default Yes", [](const XServer& x, WindowId) { return x.key("space"); }, kYesStatus, kFocusedButton},
    {"Tab then Return", [](const XServer& x, WindowId) { return x.key("Tab Return"); }, kNoStatus, kFocusMoves},
    {"Tab twice then Return", [](const XServer& x, WindowId) { return x.key("Tab Tab Return"); }, kYesStatus,
     kFocusMoves},
    {"Right then space", [](const XServer& x, WindowId) { return x.key("Right space"); }, kNoStatus, kFocusMoves},
    {"Up then space", [](const XServer& x, WindowId) { return x.key("Up space"); }, kNoStatus, kFocusMoves},
    {"Escape does nothing, then n",
     [](const XServer& x, WindowId d) { return x.key("Escape") && stillAsking(x, d) && x.key("n"); }, kNoStatus,
     kNoDismissal},
    {"click on No", [](const XServer& x, WindowId d) { return clickBottomRow(x, d, 3); }, kNoStatus, kClicks},
    {"click on Yes", [](const XServer& x, WindowId d) { return clickBottomRow(x, d, 1); }, kYesStatus, kClicks},
    {"window manager close does nothing, then Return",
     [](const XServer& x, WindowId d) { return x.closeWindow(d) && stillAsking(x, d) && x.key("Return"); }, kYesStatus,
     kNoDismissal},
    {"its connection killed",
     [](const XServer& x, WindowId d) {
       return x.xdotool({"windowkill", std::to_string(d)});
     },
     kFailedStatus,
     {}},
};

INSTANTIATE_TEST_SUITE_P(ByKeyMouseAndClose, QuestionBoxAnswer, ::testing::ValuesIn(kAnswerings));

// Whether a sentence names a way to answer the dialog: a key, the close box or a click.
bool NamesAWayToAnswer(const std::string& sentence) {
  static const std::set<std::string> kWords{"Enter", "Space", "Escape", "Tab", "arrow", "click", "Y", "N"};
  std::istringstream words(sentence);
  for (std::string word; words >> word;) {
    while (!word.empty() && std::ispunct(static_cast<unsigned char>(word.back()))) word.pop_back();
    while (!word.empty() && std::ispunct(static_cast<unsigned char>(word.front()))) word.erase(0, 1);
    if (kWords.contains(word)) return true;
  }
  return sentence.find("close box") != std::string::npos;
}

// The sentences of the manual page's ERROR DIALOG section, its macro lines left out, that name a way to
// answer the dialog; a sentence ends with a full stop before a blank.
std::set<std::string> ManualPageDialogKeySentences(const std::string& page) {
  std::istringstream lines(page);
  std::string text;
  bool inSection = false;
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with(".SH"))
      inSection = line == ".SH \"ERROR DIALOG\"";
    else if (inSection && !line.starts_with("."))
      text += line + " ";
  }
  std::set<std::string> sentences;
  for (size_t start = 0, end; (end = text.find(". ", start)) != std::string::npos; start = end + 2) {
    const std::string sentence = text.substr(start, end + 1 - start);
    if (NamesAWayToAnswer(sentence)) sentences.insert(sentence);
  }
  return sentences;
}

// The manual page (the packaged one where DISPATCH_MANUAL_PAGE names it) says of the dialog's keys what the
// cases above try on the box, and nothing else.
TEST(QuestionBoxManualPage, SaysOfItsKeysWhatTheBoxDoes) {
  const char* given = std::getenv("DISPATCH_MANUAL_PAGE");
  const std::string path = given != nullptr && *given != '\0' ? given : MANUAL_PAGE;
  std::ifstream in(path);
  ASSERT_TRUE(in) << path;
  const std::set<std::string> said = ManualPageDialogKeySentences({std::istreambuf_iterator<char>(in), {}});
  std::set<std::string> tried;
  for (const Answering& answering : kAnswerings)
    if (!answering.manual.empty()) tried.insert(answering.manual);
  EXPECT_EQ(said, tried) << "in " << path;
}

TEST(QuestionBox, IsACentredDialogAboveOtherWindows) {
  XServer x;
  ProgramRun probe(PLATFORM_PROBE, {"question"}, x.environment());
  const std::optional<WindowId> dialog = x.findWindow(kQuestionCaption, 10s);
  ASSERT_TRUE(dialog) << probe.stderrText();
  EXPECT_TRUE(contains(x.windowAtoms(*dialog, "_NET_WM_WINDOW_TYPE"), "_NET_WM_WINDOW_TYPE_DIALOG"));
  EXPECT_TRUE(contains(x.windowAtoms(*dialog, "_NET_WM_STATE"), "_NET_WM_STATE_ABOVE"));
  EXPECT_TRUE(contains(x.windowAtoms(*dialog, "WM_PROTOCOLS"), "WM_DELETE_WINDOW"));
  EXPECT_FALSE(x.transientFor(*dialog));  // the probe has no window of its own

  const std::optional<xharness::WindowGeometry> geometry = x.windowGeometry(*dialog);
  ASSERT_TRUE(geometry);
  EXPECT_NEAR(geometry->x + geometry->width / 2, 1024 / 2, 2);
  EXPECT_NEAR(geometry->y + geometry->height / 2, 768 / 2, 2);

  // Grey face, black text: three lines of text and a row of buttons take at least this many dark pixels.
  std::optional<xharness::WindowPixels> picture;
  ASSERT_TRUE(xharness::waitUntil(
      [&] {
        picture = x.windowPixels(*dialog);
        return picture && std::count(picture->pixels.begin(), picture->pixels.end(), 0u) > 300;
      },
      5s));
  EXPECT_EQ(picture->at(1, 1), 0xC0C0C0u);
  ASSERT_TRUE(x.key("n"));
  EXPECT_EQ(probe.waitExit(10s), kNoStatus) << probe.stderrText();
}

TEST(QuestionBox, BelongsToTheProgramWindowAndHandsTheKeyboardBack) {
  XServer x;
  ProgramRun probe(PLATFORM_PROBE, {"question-window"}, x.environment({"SDL_AUDIODRIVER=dummy"}));
  const std::optional<WindowId> window = x.findWindow("Probe Window", 10s);
  ASSERT_TRUE(window) << probe.stderrText();
  ASSERT_TRUE(x.focus(*window));
  ASSERT_TRUE(x.key("space"));
  const std::optional<WindowId> dialog = x.findWindow(kQuestionCaption, 10s);
  ASSERT_TRUE(dialog);
  EXPECT_EQ(x.transientFor(*dialog), window);
  ASSERT_TRUE(xharness::waitUntil([&] { return x.focusedWindow() == *dialog; }, 5s));
  ASSERT_TRUE(x.key("Return"));
  EXPECT_TRUE(xharness::waitUntil([&] { return !x.windowExists(*dialog); }, 5s));
  EXPECT_TRUE(xharness::waitUntil([&] { return x.focusedWindow() == *window; }, 5s));
  // The window was served all along and still answers its close box.
  EXPECT_TRUE(probe.isRunning());
  ASSERT_TRUE(x.closeWindow(*window));
  EXPECT_EQ(probe.waitExit(10s), kYesStatus) << probe.stderrText();
}

TEST(NoticeBox, IsAnsweredByReturnOrByTheWindowManagersClose) {
  const std::function<bool(const XServer&, WindowId)> answers[] = {
      [](const XServer& x, WindowId) { return x.key("Return"); },
      [](const XServer& x, WindowId) { return x.key("Escape"); },
      [](const XServer& x, WindowId d) { return x.closeWindow(d); },
  };
  for (const auto& answer : answers) {
    XServer x;
    ProgramRun probe(PLATFORM_PROBE, {"notice"}, x.environment());
    const std::optional<WindowId> dialog = x.findWindow("Critical Error #1", 10s);
    ASSERT_TRUE(dialog) << probe.stderrText();
    ASSERT_TRUE(xharness::waitUntil([&] { return x.focusedWindow() == *dialog; }, 5s));
    EXPECT_FALSE(probe.waitExit(0ms));
    ASSERT_TRUE(answer(x, *dialog));
    EXPECT_EQ(probe.waitExit(10s), kNoticeStatus) << probe.stderrText();
  }
}

TEST(QuestionBox, FailsAtOnceWithoutADisplay) {
  ProgramRun probe(PLATFORM_PROBE, {"question"}, {"DISPLAY"});
  EXPECT_EQ(probe.waitExit(10s), kFailedStatus) << probe.stderrText();
}

// A window manager draws the caption in a title font of its own, wider than the box's: openbox's
// title bar (1 pixel border, 20 rows, its icon at the left, three buttons at the right) centres the
// whole caption in its label, in white, with blank room on either side; a caption that does not fit
// would fill the label from its left end.
TEST(QuestionBox, UnderAWindowManagerShowsItsWholeCaption) {
  XServer x;
  ASSERT_TRUE(x.startWindowManager()) << x.serverLog();
  ProgramRun probe(PLATFORM_PROBE, {"question"}, x.environment());
  const std::optional<WindowId> dialog = x.findWindow(kQuestionCaption, 10s);
  ASSERT_TRUE(dialog) << probe.stderrText();
  constexpr int kLabelLeft = 24;
  constexpr int kLabelRightMargin = 64;
  constexpr int kRoomPixels = 8;
  std::optional<int> textLeft;
  std::optional<int> textRight;
  std::optional<xharness::WindowGeometry> geometry;
  ASSERT_TRUE(xharness::waitUntil(
      [&] {
        geometry = x.windowGeometry(*dialog);
        const std::optional<xharness::WindowPixels> screen = x.windowPixels(x.rootWindow());
        if (!geometry || !screen || geometry->y < 20) return false;
        textLeft.reset();
        textRight.reset();
        for (int y = geometry->y - 16; y < geometry->y - 4; ++y) {
          for (int column = kLabelLeft; column < geometry->width - kLabelRightMargin; ++column) {
            if (screen->at(geometry->x + column, y) != 0xFFFFFFu) continue;
            textLeft = std::min(textLeft.value_or(column), column);
            textRight = std::max(textRight.value_or(column), column);
          }
        }
        return textLeft.has_value();
      },
      5s));
  EXPECT_GE(*textLeft, kLabelLeft + kRoomPixels) << "the caption fills its label: cut short";
  EXPECT_LE(*textRight, geometry->width - kLabelRightMargin - kRoomPixels);
  // The window manager's close box offers no answer either.
  ASSERT_TRUE(x.closeWindow(*dialog));
  EXPECT_TRUE(stillAsking(x, *dialog));
  ASSERT_TRUE(x.key("y"));
  EXPECT_EQ(probe.waitExit(10s), kYesStatus) << probe.stderrText();
}

}  // namespace
