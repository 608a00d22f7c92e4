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

// The probe's answer per key code, "24" -> true when the key types its third level now.
std::map<std::string, bool> probeThirdLevels(const XServer& x) {
  ProgramRun probe(PLATFORM_PROBE, {"third-level", kKeyQ, kKeyOne}, x.environment());
  std::map<std::string, bool> levels;
  if (probe.waitExit(10s) != 0) return levels;
  std::istringstream lines(probe.stdoutText());
  std::string code;
  int third = 0;
  while (lines >> code >> third) levels[code] = third != 0;
  return levels;
}

// A German layout gives "q" and "1" a third and a fourth level ("@" and the Omega, the superscript
// one), reached with AltGr (ISO_Level3_Shift); a US layout gives no key one, whatever is held.
TEST(PlatformKeyLevels, FollowTheLayoutAndTheLevelShiftHeldNow) {
  const struct {
    const char* layout;
    const char* held;  // "" for none
    bool third;
  } cases[] = {{"de", "", false},
               {"de", "shift", false},
               {"de", "ISO_Level3_Shift", true},
               {"de", "shift+ISO_Level3_Shift", true},
               {"us", "", false},
               {"us", "Alt_R", false},
               {"us", "shift+Alt_R", false}};
  XServer x;
  for (const auto& testCase : cases) {
    if (std::system(("setxkbmap -display " + x.display() + " " + testCase.layout).c_str()) != 0) {
      GTEST_SKIP() << "no keyboard layouts here (xkb-data)";
    }
    if (*testCase.held != '\0') {
      ASSERT_TRUE(x.keyDown(testCase.held));
    }
    std::map<std::string, bool> levels = probeThirdLevels(x);
    if (*testCase.held != '\0') {
      ASSERT_TRUE(x.keyUp(testCase.held));
    }
    ASSERT_EQ(levels.size(), 2u) << testCase.layout << " " << testCase.held;
    EXPECT_EQ(levels[kKeyQ], testCase.third) << testCase.layout << " " << testCase.held;
    EXPECT_EQ(levels[kKeyOne], testCase.third) << testCase.layout << " " << testCase.held;
  }
}

}  // namespace
