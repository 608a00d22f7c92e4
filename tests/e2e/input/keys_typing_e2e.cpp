// Keys typed through a real X server into the runtime's window, as the program reads them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <ostream>
#include <sstream>

#include "harness/xserver_harness.h"

namespace {

using namespace std::chrono_literals;
using Keys = std::vector<std::string>;

class KeyEcho : public ::testing::Test {
 protected:
  void Start() {
    run.emplace(KEY_ECHO_PROBE, std::vector<std::string>{}, x.environment({"SDL_AUDIODRIVER=dummy"}));
    window = x.findWindow("Untitled", 10s);
    ASSERT_TRUE(window) << run->stderrText();
    ASSERT_TRUE(x.focus(*window));
  }

  void TearDown() override {
    if (run && run->isRunning() && window && x.closeWindow(*window)) {
      EXPECT_EQ(run->waitExit(10s), 0);
    }
  }

  // Every key the program has read so far, as its line of hexadecimal bytes.
  Keys echoed() const {
    Keys keys;
    std::istringstream lines(run->stdoutText());
    for (std::string line; std::getline(lines, line);) keys.push_back(line);
    return keys;
  }

  // Waits until count keys have been read; a marker key typed last shows that nothing else follows.
  Keys echoedWhenThereAre(size_t count) const {
    xharness::waitUntil([&] { return echoed().size() >= count; }, 10s);
    return echoed();
  }

  xharness::XServer x;
  std::optional<xharness::ProgramRun> run;
  std::optional<xharness::WindowId> window;
};

TEST_F(KeyEcho, TypedKeysComeOutInOrder) {
  Start();
  ASSERT_TRUE(x.type("aZ2 "));
  ASSERT_TRUE(x.key("Return BackSpace Escape Tab shift+Tab Up Down Left Right F1 F12 Home Delete"));
  ASSERT_TRUE(x.key("ctrl+a alt+a ctrl+Return ctrl+2 ctrl+Escape shift+Return"));
  const Keys expected = {"61",    "5A",    "32",    "20",    "0D",    "08",    "1B",    "09",
                         "00 0F", "00 48", "00 50", "00 4B", "00 4D", "00 3B", "00 86", "00 47",
                         "00 53", "01",    "00 1E", "0A",    "00 03", "1B",    "0D"};
  EXPECT_EQ(echoedWhenThereAre(expected.size()), expected);
}

TEST_F(KeyEcho, KeypadFollowsNumLockAndLettersFollowCapsLock) {
  ASSERT_TRUE(x.setLock(xharness::LockKey::NumLock, true));
  Start();
  // Shift with a keypad key gives no character under X: the key reads from the Shift column.
  ASSERT_TRUE(x.key("KP_2 shift+KP_2"));
  ASSERT_TRUE(x.setLock(xharness::LockKey::NumLock, false));
  ASSERT_TRUE(x.key("KP_Down"));
  ASSERT_TRUE(x.setLock(xharness::LockKey::CapsLock, true));
  ASSERT_TRUE(x.key("a shift+a"));
  ASSERT_TRUE(x.setLock(xharness::LockKey::CapsLock, false));
  ASSERT_TRUE(x.key("a"));
  const Keys expected = {"32", "32", "00 50", "41", "61", "61"};
  EXPECT_EQ(echoedWhenThereAre(expected.size()), expected);
}

TEST_F(KeyEcho, AltWithKeypadDigitsTypesTheCharacterOfThatCode) {
  ASSERT_TRUE(x.setLock(xharness::LockKey::NumLock, false));
  Start();
  ASSERT_TRUE(x.keyDown("Alt_L"));
  ASSERT_TRUE(x.key("KP_Next KP_Down KP_End"));  // the keypad's 3, 2 and 1 without Num Lock
  ASSERT_TRUE(x.keyUp("Alt_L"));
  ASSERT_TRUE(x.key("Alt_L x"));
  const Keys expected = {"41", "78"};
  EXPECT_EQ(echoedWhenThereAre(expected.size()), expected);
}

TEST_F(KeyEcho, PauseKeyIsSwallowedWithTheKeyThatEndsIt) {
  Start();
  ASSERT_TRUE(x.key("a Pause b c"));
  const Keys expected = {"61", "63"};
  EXPECT_EQ(echoedWhenThereAre(expected.size()), expected);
}

// Ctrl+Num Lock pauses when the press turns Num Lock on, also with Ctrl pressed right before it. The press
// that turns it off is no pause key, also with Num Lock held a while: SDL reports it switched off at the
// press, the X server when the key is let go.
TEST_F(KeyEcho, CtrlNumLockPausesWhenItTurnsNumLockOn) {
  ASSERT_TRUE(x.setLock(xharness::LockKey::NumLock, false));
  Start();
  ASSERT_TRUE(x.key("a ctrl+Num_Lock b"));
  ASSERT_TRUE(x.xdotool({"keydown", "Control_L", "keydown", "Num_Lock", "sleep", "0.1", "keyup", "Num_Lock", "keyup",
                         "Control_L", "key", "c"}));
  ASSERT_TRUE(x.xdotool({"keydown", "Control_L", "key", "--delay", "0", "Num_Lock", "keyup", "Control_L", "key", "d"}));
  ASSERT_TRUE(x.key("e ctrl+Num_Lock f"));
  const Keys expected = {"61", "63", "65", "66"};
  EXPECT_EQ(echoedWhenThereAre(expected.size()), expected);
  EXPECT_FALSE(x.lockOn(xharness::LockKey::NumLock));
}

// Setting a video mode throws away the X events SDL has not read, the release of Alt among them when
// it comes just after Alt+Enter, while SDL's modifier state goes on naming Alt.
TEST_F(KeyEcho, AltLetGoJustAfterAltEnterIsNotKeptHeld) {
  Start();
  size_t count = 0;
  for (int round = 0; round < 12; ++round) {
    for (const char* releaseAfter : {"0.01", "0.02", "0.03", "0.04", "0.05"}) {
      // The letter only once the mode is set: a key pressed while it changes is lost with the rest.
      ASSERT_TRUE(x.xdotool(
          {"keydown", "Alt_L", "key", "Return", "sleep", releaseAfter, "keyup", "Alt_L", "sleep", "0.25", "key", "x"}));
      const Keys keys = echoedWhenThereAre(++count);
      ASSERT_EQ(keys.size(), count) << "round " << round << ", Alt let go after " << releaseAfter << " s";
      ASSERT_EQ(keys.back(), "78") << "round " << round << ", Alt let go after " << releaseAfter << " s";
    }
  }
}

// Alt pressed while another window has the focus reaches SDL only as its modifier state when the
// window gets the focus back, and it is held all the same.
TEST_F(KeyEcho, AltPressedBeforeTheWindowHadTheFocusMakesEnterAToggle) {
  Start();
  // The focus on the root window with the pointer beside the window: keys go to no window.
  ASSERT_TRUE(x.xdotool({"mousemove", "1020", "760", "windowfocus", std::to_string(x.rootWindow())}));
  ASSERT_TRUE(x.keyDown("Alt_L"));
  ASSERT_TRUE(x.focus(*window));
  ASSERT_TRUE(x.key("Return"));
  ASSERT_TRUE(x.keyUp("Alt_L"));
  ASSERT_TRUE(x.key("x"));
  const Keys expected = {"78"};
  EXPECT_EQ(echoedWhenThereAre(expected.size()), expected);
}

TEST_F(KeyEcho, HeldKeyRepeats) {
  Start();
  ASSERT_TRUE(x.keyDown("b"));
  const bool repeated = xharness::waitUntil([&] { return echoed().size() >= 4; }, 10s);
  ASSERT_TRUE(x.keyUp("b"));
  EXPECT_TRUE(repeated);
  for (const std::string& key : echoed()) EXPECT_EQ(key, "62");
}

bool UseLayout(const xharness::XServer& x, const std::string& layout) {
  return std::system(("setxkbmap -display " + x.display() + " " + layout).c_str()) == 0;
}

// AltGr on a German layout, where it is the level shift: a key that types a character with it gives that
// character, the arrows of code page 437 and keys of their own characters among them; one that types
// none takes the Alt column.
TEST_F(KeyEcho, AltGrGivesItsCharactersAndTheAltColumnOtherwise) {
  if (!UseLayout(x, "de")) GTEST_SKIP() << "no keyboard layouts here (xkb-data)";
  Start();
  ASSERT_TRUE(x.key("ISO_Level3_Shift+q"));  // "@"
  ASSERT_TRUE(x.key("ISO_Level3_Shift+e"));  // the euro sign, which code page 437 lacks
  ASSERT_TRUE(x.key("ISO_Level3_Shift+8"));  // "["
  ASSERT_TRUE(x.key("ISO_Level3_Shift+z ISO_Level3_Shift+u ISO_Level3_Shift+i ISO_Level3_Shift+shift+u"));
  ASSERT_TRUE(x.key("ISO_Level3_Shift+Escape ISO_Level3_Shift+Tab ISO_Level3_Shift+BackSpace"));
  ASSERT_TRUE(x.key("ISO_Level3_Shift+F1 ISO_Level3_Shift+Home ISO_Level3_Shift+KP_Divide ISO_Level3_Shift+KP_Enter"));
  ASSERT_TRUE(x.key("x"));
  const Keys expected = {"40", "5B", "1B",    "19",    "1A",    "18",    "1B",
                         "09", "08", "00 68", "00 97", "00 A4", "00 A6", "78"};
  EXPECT_EQ(echoedWhenThereAre(expected.size()), expected);
}

// An input method takes a key typed right after a dead key for the end of the dead key's sequence: the keys
// that end a line, an entry or a field still come, with their characters. The dead key composes with a letter.
TEST_F(KeyEcho, LineEndingKeysAfterADeadKeyComeWithTheirCharacters) {
  if (!UseLayout(x, "de")) GTEST_SKIP() << "no keyboard layouts here (xkb-data)";
  Start();
  ASSERT_TRUE(x.key("a dead_acute BackSpace dead_acute Return dead_acute Tab dead_acute Escape dead_acute e x"));
  const Keys expected = {"61", "08", "0D", "09", "1B", "82", "78"};
  EXPECT_EQ(echoedWhenThereAre(expected.size()), expected);
}

// Keys typed with Ctrl on a keyboard layout: a control character that X makes of a key without a
// Ctrl code reads as nothing; a printable character, such as one the layout gives Shift or AltGr of
// a digit and which has no row of the table, reads as itself. An "x" typed last shows the end.
struct CtrlOnLayout {
  const char* layout;
  const char* keys;
  Keys expected;
};

void PrintTo(const CtrlOnLayout& keys, std::ostream* out) { *out << keys.layout << ": " << keys.keys; }

class CtrlKeys : public KeyEcho, public ::testing::WithParamInterface<CtrlOnLayout> {};

TEST_P(CtrlKeys, ReadAsTheTableOrAsTheCharacter) {
  if (!UseLayout(x, GetParam().layout)) GTEST_SKIP() << "no keyboard layouts here (xkb-data)";
  Start();
  ASSERT_TRUE(x.key(GetParam().keys));
  ASSERT_TRUE(x.key("x"));
  Keys expected = GetParam().expected;
  expected.push_back("78");
  EXPECT_EQ(echoedWhenThereAre(expected.size()), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, CtrlKeys,
    ::testing::Values(
        // X attaches 27, 28, 29, 31, 127, 31 and 30.
        CtrlOnLayout{"us", "ctrl+3 ctrl+4 ctrl+5 ctrl+7 ctrl+8 ctrl+slash ctrl+asciitilde", {}},
        CtrlOnLayout{"us", "ctrl+a ctrl+2 ctrl+6 ctrl+bracketleft ctrl+minus", {"01", "00 03", "1E", "1B", "1F"}},
        // "§" on Shift+3; "¼", "½" and "·" on AltGr with 4, 5 and the comma; Ctrl+3 and Ctrl+8 as on us.
        CtrlOnLayout{"de",
                     "ctrl+shift+3 ctrl+ISO_Level3_Shift+4 ctrl+ISO_Level3_Shift+5 ctrl+ISO_Level3_Shift+comma "
                     "ctrl+3 ctrl+8",
                     {"15", "AC", "AB", "FA"}}),
    [](const ::testing::TestParamInfo<CtrlOnLayout>& testCase) {
      return std::string(testCase.param.layout) + std::to_string(testCase.index);
    });

// Right Alt where it is no level shift, on a layout without AltGr (US) or on one whose keys have a
// third level that right Alt does not reach (German, right Alt made Alt): Alt, with Shift or not.
struct RightAltOnLayout {
  const char* name;
  const char* layout;                // setxkbmap's arguments
  std::vector<std::string> xdotool;  // the keys as one xdotool command line
  Keys expected;
};

void PrintTo(const RightAltOnLayout& keys, std::ostream* out) {
  *out << keys.layout << ":";
  for (const std::string& word : keys.xdotool) *out << " " << word;
}

class RightAltKeys : public KeyEcho, public ::testing::WithParamInterface<RightAltOnLayout> {};

TEST_P(RightAltKeys, ReadAsAltKeys) {
  if (!UseLayout(x, GetParam().layout)) GTEST_SKIP() << "no keyboard layouts here (xkb-data)";
  Start();
  ASSERT_TRUE(x.xdotool(GetParam().xdotool));
  ASSERT_TRUE(x.key("x"));
  Keys expected = GetParam().expected;
  expected.push_back("78");
  EXPECT_EQ(echoedWhenThereAre(expected.size()), expected);
}

const RightAltOnLayout kRightAltCases[] = {
    {"Us",
     "us",
     {"key", "Alt_R+q", "shift+Alt_R+1", "shift+Alt_R+4", "shift+Alt_R+period", "Alt_R+KP_Equal"},
     {"00 10", "00 78", "00 7B", "00 34", "00 83"}},
    // Right Alt held first, Shift pressed with each key.
    {"UsHeldFirst",
     "us",
     {"keydown", "Alt_R", "key", "shift+1", "shift+slash", "KP_Equal", "keyup", "Alt_R"},
     {"00 78", "00 35", "00 83"}},
    {"GermanWithRightAltAsAlt",
     "de -option lv3:ralt_alt",
     {"key", "Alt_R+q", "shift+Alt_R+1", "Alt_R+KP_Equal"},
     {"00 10", "00 78", "00 83"}},
};

INSTANTIATE_TEST_SUITE_P(Layouts, RightAltKeys, ::testing::ValuesIn(kRightAltCases),
                         [](const ::testing::TestParamInfo<RightAltOnLayout>& testCase) {
                           return std::string(testCase.param.name);
                         });

class BreakKey : public KeyEcho, public ::testing::WithParamInterface<const char*> {};

TEST_P(BreakKey, EndsTheProgramWithStatusZero) {
  Start();
  ASSERT_TRUE(x.key(GetParam()));
  EXPECT_EQ(run->waitExit(10s), 0);
  EXPECT_EQ(run->stdoutText(), "");
}

INSTANTIATE_TEST_SUITE_P(Keys, BreakKey, ::testing::Values("ctrl+Pause", "ctrl+Scroll_Lock"));

}  // namespace
