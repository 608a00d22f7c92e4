// The page's key events as the program gets them: SDL 1.2 key events with their symbols, characters
// and modifiers, the held keys and lock states that the platform reads, SDL's own key repeat and the
// releases on losing the focus. The browser's protocol cannot toggle the lock keys, so their mapping
// is tested here.
#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "web_sdl/private/page_events.h"
#include "web_sdl/web_page.h"

namespace {

struct Delivered {
  Uint8 type;
  SDLKey symbol;
  int modifiers;
  Uint16 character;

  bool operator==(const Delivered&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Delivered& event) {
  return out << (event.type == SDL_KEYDOWN ? "down " : "up ") << event.symbol << " mod " << event.modifiers << " char "
             << event.character;
}

std::vector<Delivered> TakeEvents() {
  std::vector<Delivered> taken;
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    taken.push_back({event.type, event.key.keysym.sym, event.key.keysym.mod, event.key.keysym.unicode});
  }
  return taken;
}

class PageKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_EnableUNICODE(1);
    SDL_EnableKeyRepeat(0, 0);
    Web_FocusChanged(1);
    TakeEvents();
  }
  void TearDown() override {
    Web_FocusChanged(0);                 // releases whatever a test left down
    Web_KeyEvent(0, "KeyA", "a", 0, 0);  // and the lock states go off with the next event
    TakeEvents();
  }
};

TEST_F(PageKeys, ALetterWithShiftHeldArrivesAsSdlDeliversIt) {
  Web_KeyEvent(1, "ShiftLeft", "Shift", kPageShift, 0);
  EXPECT_TRUE(Web_KeyHeld(SDLK_LSHIFT));
  EXPECT_FALSE(Web_KeyHeld(SDLK_RSHIFT));
  Web_KeyEvent(1, "KeyA", "A", kPageShift, 0);
  Web_KeyEvent(0, "KeyA", "A", kPageShift, 0);
  Web_KeyEvent(0, "ShiftLeft", "Shift", 0, 0);
  EXPECT_FALSE(Web_KeyHeld(SDLK_LSHIFT));
  const std::vector<Delivered> want = {{SDL_KEYDOWN, SDLK_LSHIFT, KMOD_LSHIFT, 0},
                                       {SDL_KEYDOWN, SDLK_a, KMOD_LSHIFT, 'A'},
                                       {SDL_KEYUP, SDLK_a, KMOD_LSHIFT, 0},  // releases carry no character
                                       {SDL_KEYUP, SDLK_LSHIFT, KMOD_NONE, 0}};
  EXPECT_EQ(TakeEvents(), want);
}

TEST_F(PageKeys, TheLockStatesComeWithEveryEvent) {
  const struct {
    int modifiers;
    bool caps, num, scroll;
    int sdlModifiers;
  } cases[] = {
      {kPageCapsLock, true, false, false, KMOD_CAPS},
      {kPageNumLock, false, true, false, KMOD_NUM},
      {kPageScrollLock, false, false, true, KMOD_NONE},
      {kPageCapsLock | kPageNumLock | kPageScrollLock, true, true, true, KMOD_CAPS | KMOD_NUM},
      {0, false, false, false, KMOD_NONE},
  };
  for (const auto& c : cases) {
    Web_KeyEvent(1, "Digit1", "1", c.modifiers, 0);
    Web_KeyEvent(0, "Digit1", "1", c.modifiers, 0);
    EXPECT_EQ(Web_LockOn(SDLK_CAPSLOCK), c.caps) << c.modifiers;
    EXPECT_EQ(Web_LockOn(SDLK_NUMLOCK), c.num) << c.modifiers;
    EXPECT_EQ(Web_LockOn(SDLK_SCROLLOCK), c.scroll) << c.modifiers;
    const std::vector<Delivered> events = TakeEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], (Delivered{SDL_KEYDOWN, SDLK_1, c.sdlModifiers, '1'}));
  }
  // Lock states are not held keys, nor is another key's state a lock's.
  EXPECT_FALSE(Web_KeyHeld(SDLK_CAPSLOCK));
  EXPECT_FALSE(Web_LockOn(SDLK_1));
}

// The browser reports every press and release of a lock key, each with the lock's state after it; the page
// hands both on with the lock's bit of SDL's modifier state, so that a program tells the press that turns
// Num Lock on from the one that turns it off, as SDL 1.2 reports the key.
TEST_F(PageKeys, ALockKeysEventsCarryTheLocksStateAfterThem) {
  Web_KeyEvent(1, "ControlLeft", "Control", kPageCtrl, 0);
  Web_KeyEvent(1, "NumLock", "NumLock", kPageCtrl | kPageNumLock, 0);  // turns it on
  Web_KeyEvent(0, "NumLock", "NumLock", kPageCtrl | kPageNumLock, 0);
  Web_KeyEvent(1, "NumLock", "NumLock", kPageCtrl, 0);  // turns it off
  Web_KeyEvent(0, "NumLock", "NumLock", kPageCtrl, 0);
  const std::vector<Delivered> want = {{SDL_KEYDOWN, SDLK_LCTRL, KMOD_LCTRL, 0},
                                       {SDL_KEYDOWN, SDLK_NUMLOCK, KMOD_LCTRL | KMOD_NUM, 0},
                                       {SDL_KEYUP, SDLK_NUMLOCK, KMOD_LCTRL | KMOD_NUM, 0},
                                       {SDL_KEYDOWN, SDLK_NUMLOCK, KMOD_LCTRL, 0},
                                       {SDL_KEYUP, SDLK_NUMLOCK, KMOD_LCTRL, 0}};
  EXPECT_EQ(TakeEvents(), want);
  EXPECT_FALSE(Web_LockOn(SDLK_NUMLOCK));
}

TEST_F(PageKeys, CtrlMakesControlCodesButNotWithAltGr) {
  Web_KeyEvent(1, "ControlLeft", "Control", kPageCtrl, 0);
  Web_KeyEvent(1, "KeyA", "a", kPageCtrl, 0);
  // Windows reports AltGr as Ctrl and Alt; the page's AltGraph state says it was AltGr.
  Web_KeyEvent(1, "KeyQ", "@", kPageCtrl | kPageAlt | kPageAltGraph, 0);
  const std::vector<Delivered> events = TakeEvents();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[1], (Delivered{SDL_KEYDOWN, SDLK_a, KMOD_LCTRL, 1}));
  EXPECT_EQ(events[2], (Delivered{SDL_KEYDOWN, SDLK_q, KMOD_LCTRL, '@'}));
}

TEST_F(PageKeys, WithoutCharacterTranslationNoKeyCarriesACharacter) {
  SDL_EnableUNICODE(0);
  Web_KeyEvent(1, "KeyA", "a", 0, 0);
  EXPECT_EQ(TakeEvents(), (std::vector<Delivered>{{SDL_KEYDOWN, SDLK_a, KMOD_NONE, 0}}));
}

TEST_F(PageKeys, TheBrowsersRepeatsAreDroppedAndSdlRepeatsAsAsked) {
  Web_KeyEvent(1, "Digit6", "6", 0, 0);
  Web_KeyEvent(1, "Digit6", "6", 0, 1);
  Web_KeyEvent(1, "Digit6", "6", 0, 1);
  EXPECT_EQ(TakeEvents().size(), 1u);

  SDL_EnableKeyRepeat(20, 10);
  Web_KeyEvent(1, "Digit8", "8", 0, 0);
  EXPECT_EQ(TakeEvents().size(), 1u);
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  const std::vector<Delivered> repeats = TakeEvents();
  ASSERT_EQ(repeats.size(), 1u) << "one repeat per poll that finds it due";
  EXPECT_EQ(repeats[0], (Delivered{SDL_KEYDOWN, SDLK_8, KMOD_NONE, '8'}));
  Web_KeyEvent(0, "Digit8", "8", 0, 0);
  EXPECT_EQ(TakeEvents().size(), 1u);
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  EXPECT_TRUE(TakeEvents().empty()) << "the release ends the repeat";
}

TEST_F(PageKeys, AReleaseWithoutItsPressIsNotReported) {
  Web_KeyEvent(0, "KeyB", "b", 0, 0);
  EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(PageKeys, LosingTheFocusReleasesTheKeysStillDown) {
  Web_KeyEvent(1, "AltLeft", "Alt", kPageAlt, 0);
  Web_KeyEvent(1, "KeyX", "x", kPageAlt, 0);
  TakeEvents();
  Web_FocusChanged(0);
  EXPECT_EQ(SDL_GetAppState() & SDL_APPINPUTFOCUS, 0);
  EXPECT_FALSE(Web_KeyHeld(SDLK_LALT));
  const std::vector<Delivered> want = {{SDL_KEYUP, SDLK_x, KMOD_LALT, 0}, {SDL_KEYUP, SDLK_LALT, KMOD_NONE, 0}};
  EXPECT_EQ(TakeEvents(), want);
  Web_FocusChanged(1);
  EXPECT_NE(SDL_GetAppState() & SDL_APPINPUTFOCUS, 0);
}

TEST_F(PageKeys, PeepingTakesTheReleasesAndLeavesThePresses) {
  Web_KeyEvent(1, "KeyC", "c", 0, 0);
  Web_KeyEvent(0, "KeyC", "c", 0, 0);
  Web_KeyEvent(1, "KeyD", "d", 0, 0);
  SDL_Event releases[4];
  ASSERT_EQ(SDL_PeepEvents(releases, 4, SDL_GETEVENT, SDL_KEYUPMASK), 1);
  EXPECT_EQ(releases[0].key.keysym.sym, SDLK_c);
  const std::vector<Delivered> left = TakeEvents();
  ASSERT_EQ(left.size(), 2u);
  EXPECT_EQ(left[0].symbol, SDLK_c);
  EXPECT_EQ(left[1].symbol, SDLK_d);
}

}  // namespace
