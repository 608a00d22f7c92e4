// The keyboard's state in the browser: each platform key reads the page's key events for its own key.
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "web_sdl/private/page_events.h"

namespace {

// Sends page key events in and checks what the platform's key queries then answer. The tables pair
// each platform key with the code, value and modifier bit its event carries. The key state
// outlasts an event, so each pass of a loop ends with a release that clears the modifiers, and the
// next pass relies on that.
struct PageKey {
  PlatformKey key;
  const char* code;
  const char* value;
  int modifier;
};

// Left and right share a value and a modifier bit, so only the code tells them apart.
constexpr PageKey kModifierKeys[] = {
    {PlatformKey::LeftShift, "ShiftLeft", "Shift", kPageShift},
    {PlatformKey::RightShift, "ShiftRight", "Shift", kPageShift},
    {PlatformKey::LeftCtrl, "ControlLeft", "Control", kPageCtrl},
    {PlatformKey::RightCtrl, "ControlRight", "Control", kPageCtrl},
    {PlatformKey::LeftAlt, "AltLeft", "Alt", kPageAlt},
    {PlatformKey::RightAlt, "AltRight", "Alt", kPageAlt},
};

constexpr PageKey kLockKeys[] = {
    {PlatformKey::CapsLock, "CapsLock", "CapsLock", kPageCapsLock},
    {PlatformKey::NumLock, "NumLock", "NumLock", kPageNumLock},
    {PlatformKey::ScrollLock, "ScrollLock", "ScrollLock", kPageScrollLock},
};

// Counts over all six modifiers, so a press that also marked its twin on the other side would give
// 2.
int HeldCount() {
  int held = 0;
  for (const PageKey& other : kModifierKeys) held += Platform_KeyHeld(other.key) ? 1 : 0;
  return held;
}

TEST(WebKeyStates, EachModifierIsHeldWhileItsOwnKeyIsDown) {
  for (const PageKey& modifier : kModifierKeys) {
    Web_KeyEvent(1, modifier.code, modifier.value, modifier.modifier, 0);
    EXPECT_TRUE(Platform_KeyHeld(modifier.key)) << modifier.code;
    EXPECT_EQ(HeldCount(), 1) << modifier.code << " holds another key too";
    Web_KeyEvent(0, modifier.code, modifier.value, 0, 0);
    EXPECT_FALSE(Platform_KeyHeld(modifier.key)) << modifier.code;
  }
}

TEST(WebKeyStates, EachLockIsOnWithItsOwnBitOfTheEvent) {
  for (const PageKey& lock : kLockKeys) {
    // An ordinary letter carries the lock's bit, which shows that the state follows the event's
    // modifiers and needs no press of the lock key itself.
    Web_KeyEvent(1, "KeyA", "a", lock.modifier, 0);
    for (const PageKey& other : kLockKeys) {
      EXPECT_EQ(Platform_KeyToggled(other.key), other.key == lock.key) << lock.code << ": " << other.code;
    }
    Web_KeyEvent(0, "KeyA", "a", 0, 0);
    EXPECT_FALSE(Platform_KeyToggled(lock.key)) << lock.code;
  }
}

}  // namespace
