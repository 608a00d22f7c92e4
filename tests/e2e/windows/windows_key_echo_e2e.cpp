// The Windows build's key-echo probe under Wine: the two bytes that each key typed through the X server gives,
// as the Linux build's probe shows them in Xvfb, so that the keys without a character are read here too.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/board/running_board.h"
#include "e2e/windows/windows_board.h"

namespace {

using namespace std::chrono_literals;
using Keys = std::vector<std::string>;

// The folder of the prefix that the probe is installed in.
constexpr const char* kProbeFolder = "probe";

class WindowsKeyEcho : public e2e::TargetTest<e2e::WindowsBoard> {
 protected:
  WindowsKeyEcho() : TargetTest(e2e::Platform::Windows) {}

  // The probe in its 640 x 480 window, which then has the focus.
  void StartProbe() {
    driver().run(driver().prefix().install(WINDOWS_KEY_ECHO_PROBE, kProbeFolder), kProbeFolder, {}, {});
    ASSERT_TRUE(board->waitWindow()) << "no window of the probe:\n" << board->log();
  }

  // Every key the probe has read so far, as its line of hexadecimal bytes; SDL sends its standard output to
  // stdout.txt beside it.
  Keys echoed() {
    std::ifstream file(driver().prefix().hostPath(kProbeFolder, "stdout.txt"));
    Keys keys;
    for (std::string line; std::getline(file, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      keys.push_back(line);
    }
    return keys;
  }

  xharness::XServer& x() { return driver().server(); }

  // Types keys and then "-", and waits until the probe has read the "-" or ten seconds have passed: what it
  // read before then is all that those keys gave.
  Keys EchoOf(const std::string& keys) {
    const std::string last = "2D";
    if (!x().key(keys + " minus")) return {"no keys typed"};
    xharness::waitUntil([&] { return !echoed().empty() && echoed().back() == last; }, 10s);
    Keys read = echoed();
    if (!read.empty() && read.back() == last) read.pop_back();
    return read;
  }

  // Types each key once the one before has been read.
  Keys EchoOfEach(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
      const size_t before = echoed().size();
      if (!x().key(key) || !xharness::waitUntil([&] { return echoed().size() > before; }, 5s)) break;
    }
    return echoed();
  }

  bool UseLayout(const std::string& layout) {
    return std::system(("setxkbmap -display " + x().display() + " " + layout).c_str()) == 0;
  }
};

TEST_F(WindowsKeyEcho, KeysWithAndWithoutCharactersReadAsTheirTwoBytes) {
  ASSERT_NO_FATAL_FAILURE(StartProbe());
  const Keys expected = {"61",    "5A",    "32",    "0D",    "08",    "1B",    "09",    "00 0F",
                         "00 48", "00 50", "00 4B", "00 4D", "00 3B", "00 86", "00 47", "00 53",
                         "01",    "00 1E", "0A",    "00 03", "1B",    "0D",    "00 68", "00 94"};
  EXPECT_EQ(EchoOf("a shift+z 2 Return BackSpace Escape Tab shift+Tab Up Down Left Right F1 F12 Home Delete ctrl+a "
                   "alt+a ctrl+Return ctrl+2 ctrl+Escape shift+Return alt+F1 ctrl+Tab"),
            expected);
}

// X's input method in Wine takes a key typed right after a dead key for the end of the dead key's sequence.
// The line-ending keys still come, with their characters; the dead key itself composes with a letter.
TEST_F(WindowsKeyEcho, LineEndingKeysAfterADeadKeyComeWithTheirCharacters) {
  if (!UseLayout("de")) GTEST_SKIP() << "no keyboard layouts here (xkb-data)";
  ASSERT_NO_FATAL_FAILURE(StartProbe());
  const Keys expected = {"61", "08", "0D", "09", "1B", "82"};
  EXPECT_EQ(EchoOf("a dead_acute BackSpace dead_acute Return dead_acute Tab dead_acute Escape dead_acute e"), expected);
}

// AltGr gives the characters of the layout's third level, the arrows of code page 437 among them. Wine finds
// that level's character only while a key event of that key is the last one it took from X, so AltGr is
// held over the keys and each comes once the one before has been read.
TEST_F(WindowsKeyEcho, AltGrGivesTheCharactersOfItsLevel) {
  if (!UseLayout("de")) GTEST_SKIP() << "no keyboard layouts here (xkb-data)";
  ASSERT_NO_FATAL_FAILURE(StartProbe());
  ASSERT_TRUE(x().keyDown("ISO_Level3_Shift"));
  const Keys read = EchoOfEach({"z", "u", "i", "q", "shift+u", "8"});
  ASSERT_TRUE(x().keyUp("ISO_Level3_Shift"));
  const Keys expected = {"1B", "19", "1A", "40", "18", "5B"};
  EXPECT_EQ(read, expected);
}

// The lock toggles are read on every event pass: the first key after the start finds Caps Lock on.
TEST_F(WindowsKeyEcho, CapsLockOnBeforeTheStartReadsAtTheFirstKey) {
  ASSERT_TRUE(x().setLock(xharness::LockKey::CapsLock, true));
  ASSERT_NO_FATAL_FAILURE(StartProbe());
  const Keys expected = {"4B", "6B"};
  EXPECT_EQ(EchoOf("k shift+k"), expected);
}

}  // namespace
