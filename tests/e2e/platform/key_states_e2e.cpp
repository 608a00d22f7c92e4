// Lock toggles and held modifiers as the platform reads them from a real X server.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <sstream>

#include "harness/xserver_harness.h"

using namespace std::chrono_literals;
using xharness::LockKey;
using xharness::ProgramRun;
using xharness::XServer;

namespace {

struct KeyState {
  bool toggled = false;
  bool held = false;
};

// Runs the probe once; its lines read "CapsLock 1 0": the key, its toggle and whether it is held.
std::map<std::string, KeyState> probeKeyStates(const XServer& x) {
  ProgramRun probe(PLATFORM_PROBE, {"keys"}, x.environment());
  std::map<std::string, KeyState> states;
  if (probe.waitExit(10s) != 0) return states;
  std::istringstream lines(probe.stdoutText());
  std::string name;
  int toggled = 0;
  int held = 0;
  while (lines >> name >> toggled >> held) states[name] = KeyState{toggled != 0, held != 0};
  return states;
}

// Scroll Lock is left out: the X server's default keymap binds no modifier to it, so its indicator never lights.
TEST(PlatformKeyStates, FollowTheLockIndicators) {
  XServer x;
  const struct {
    LockKey lock;
    const char* name;
  } locks[] = {{LockKey::CapsLock, "CapsLock"}, {LockKey::NumLock, "NumLock"}};
  for (const auto& lock : locks) {
    for (bool on : {true, false}) {
      ASSERT_TRUE(x.setLock(lock.lock, on)) << lock.name;
      std::map<std::string, KeyState> states = probeKeyStates(x);
      ASSERT_EQ(states.size(), 9u);
      EXPECT_EQ(states[lock.name].toggled, on) << lock.name;
      EXPECT_FALSE(states[lock.name].held) << lock.name;
      int togglesOn = 0;
      for (const auto& [name, state] : states) togglesOn += state.toggled ? 1 : 0;
      EXPECT_EQ(togglesOn, on ? 1 : 0) << lock.name;
    }
  }
}

TEST(PlatformKeyStates, SeeTheModifiersHeldNow) {
  XServer x;
  const struct {
    const char* key;
    const char* name;
  } modifiers[] = {{"Shift_L", "LeftShift"},   {"Shift_R", "RightShift"}, {"Control_L", "LeftCtrl"},
                   {"Control_R", "RightCtrl"}, {"Alt_L", "LeftAlt"},      {"Alt_R", "RightAlt"}};
  for (const auto& modifier : modifiers) {
    ASSERT_TRUE(x.keyDown(modifier.key));
    std::map<std::string, KeyState> states = probeKeyStates(x);
    ASSERT_TRUE(x.keyUp(modifier.key));
    ASSERT_EQ(states.size(), 9u);
    for (const auto& [name, state] : states) {
      EXPECT_EQ(state.held, name == modifier.name) << modifier.key << ": " << name;
      EXPECT_FALSE(state.toggled) << modifier.key << ": " << name;
    }
  }
  for (const auto& [name, state] : probeKeyStates(x)) EXPECT_FALSE(state.held) << name;
}

// X key codes of the keys "q" and "1", the same in the evdev and the xfree86 key code sets.
constexpr const char* kKeyQ = "24";
constexpr const char* kKeyOne = "10";

// The probe's answer per key code: "24" -> "71 51 40 0", its four levels' characters in hexadecimal.
std::map<std::string, std::string> probeLevels(const XServer& x) {
  ProgramRun probe(PLATFORM_PROBE, {"levels", kKeyQ, kKeyOne}, x.environment());
  std::map<std::string, std::string> levels;
  if (probe.waitExit(10s) != 0) return levels;
  std::istringstream lines(probe.stdoutText());
  for (std::string line; std::getline(lines, line);) {
    const size_t blank = line.find(' ');
    if (blank != std::string::npos) levels[line.substr(0, blank)] = line.substr(blank + 1);
  }
  return levels;
}

// A German layout gives "q" the "@" and the Omega on its third and fourth levels and "1" the superscript
// one and the inverted exclamation mark; a US layout gives no key a third level. What is held does not
// change the answer: the level shift may be up again by the time a key event is translated.
TEST(PlatformKeyLevels, FollowTheLayoutWhateverIsHeld) {
  const struct {
    const char* layout;
    const char* held;  // "" for none
    const char* q;
    const char* one;
  } cases[] = {{"de", "", "71 51 40 3A9", "31 21 B9 A1"},
               {"de", "shift+ISO_Level3_Shift", "71 51 40 3A9", "31 21 B9 A1"},
               {"us", "", "71 51 0 0", "31 21 0 0"},
               {"us", "shift+Alt_R", "71 51 0 0", "31 21 0 0"}};
  XServer x;
  for (const auto& testCase : cases) {
    if (std::system(("setxkbmap -display " + x.display() + " " + testCase.layout).c_str()) != 0) {
      GTEST_SKIP() << "no keyboard layouts here (xkb-data)";
    }
    if (*testCase.held != '\0') {
      ASSERT_TRUE(x.keyDown(testCase.held));
    }
    std::map<std::string, std::string> levels = probeLevels(x);
    if (*testCase.held != '\0') {
      ASSERT_TRUE(x.keyUp(testCase.held));
    }
    EXPECT_EQ(levels[kKeyQ], testCase.q) << testCase.layout << " " << testCase.held;
    EXPECT_EQ(levels[kKeyOne], testCase.one) << testCase.layout << " " << testCase.held;
  }
}

}  // namespace
