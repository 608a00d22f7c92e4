// Shift, Ctrl and Alt kept true when SDL's own events lose track of them: presses it reports only as
// state, and the releases it posts for every key when it sets a video mode.
#include <SDL/SDL.h>

#include "input/keys_test_support.h"
#include "support/environment.h"

namespace {

constexpr uint32_t kLeftAlt = 100308;

using ReportedModifiers = KeyboardTest;

TEST_F(ReportedModifiers, AModifierOnlySdlStillReportsIsNotAddedBack) {
  // SDL's state keeps Alt after its release was lost in a mode change; the system reports it up.
  Keys_AddReportedModifiers(KMOD_LALT);
  Send({Down(SDLK_x, 'x'), Down(SDLK_RETURN, 13)});
  EXPECT_FALSE(Keys_IsHeld(kLeftAlt));
  EXPECT_EQ(Display_FullScreenRequests(), 0);
  EXPECT_EQ(ReadAllKeys(), (std::vector<std::string>{"x", "\r"}));
}

// SDL 1.2 over SDL 2 reports Alt's own press with Alt's bit set: it is still the first press of
// Alt, which starts a character code typed on the keypad.
TEST_F(ReportedModifiers, AltReportedWithItsOwnPressStillStartsAnAltCode) {
  Keys_AddReportedModifiers(KMOD_LALT, SDLK_LALT);
  Send({Down(SDLK_LALT), Down(SDLK_KP6), Up(SDLK_KP6), Down(SDLK_KP5), Up(SDLK_KP5), Up(SDLK_LALT)});
  EXPECT_EQ(ReadAllKeys(), std::vector<std::string>{"A"});
}

TEST_F(ReportedModifiers, AModifierNotReportedStaysHeld) {
  // SDL reports nothing held right after a mode change, while the key is still down.
  Send({Down(SDLK_LALT)});
  Keys_AddReportedModifiers(0);
  Send({Down(SDLK_RETURN, 13)});
  EXPECT_EQ(Display_FullScreenRequests(), 1);
}

TEST_F(ReportedModifiers, OnlyAModifierWhosePressWasNotSeenIsConfirmedWithTheSystem) {
  Send({Down(SDLK_LCTRL)});
  Keys_AddReportedModifiers(KMOD_LCTRL | KMOD_LALT);
  Keys_ConfirmModifiers();  // the system reports every key up
  EXPECT_FALSE(Keys_IsHeld(kLeftAlt));
  EXPECT_TRUE(Keys_IsHeld(100306));
}

// SDL's event queue on its dummy driver; the system reports no key held, as no one is at the keyboard.
class VideoModeChange : public KeyboardTest {
 protected:
  void SetUp() override {
    KeyboardTest::SetUp();
    TestEnvironment_Set("SDL_VIDEODRIVER", "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  }

  void TearDown() override {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    KeyboardTest::TearDown();
  }

  static void PostRelease(SDLKey symbol) { Post(SDL_KEYUP, symbol); }

  static void Post(Uint8 type, SDLKey symbol) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = symbol;
    ASSERT_EQ(SDL_PushEvent(&event), 0);
  }
};

TEST_F(VideoModeChange, TakesThePostedReleasesAndFollowsTheSystem) {
  Send({Down(SDLK_LALT), Down(SDLK_LSHIFT), Down('a', 'A')});
  PostRelease(SDLK_LALT);
  PostRelease(SDLK_a);
  SDL_Event other{};
  other.type = SDL_USEREVENT;
  ASSERT_EQ(SDL_PushEvent(&other), 0);

  Keys_AfterVideoModeChange();
  // Released as the system reports, Shift too, which SDL posted nothing for.
  EXPECT_FALSE(Keys_IsHeld(kLeftAlt));
  EXPECT_FALSE(Keys_IsHeld(100304));
  EXPECT_FALSE(Keys_IsHeld('A'));
  SDL_Event left{};
  ASSERT_EQ(SDL_PollEvent(&left), 1);
  EXPECT_EQ(left.type, SDL_USEREVENT);
  EXPECT_EQ(SDL_PollEvent(&left), 0);
}

// Presses that came in while SDL set a video mode are read in the next event pass, when the keys
// may all be up again: SDL's Alt with them was theirs. A press after that pass gets no Alt from SDL.
TEST_F(VideoModeChange, ThePressesReadRightAfterItKeepTheModifiersSdlReports) {
  Keys_AfterVideoModeChange();
  Keys_AddReportedModifiers(KMOD_LALT, SDLK_RETURN);
  Send({Down(SDLK_RETURN, 13), Up(SDLK_RETURN)});
  EXPECT_EQ(Display_FullScreenRequests(), 1);
  Keys_ConfirmModifiers();  // the system reports every key up
  EXPECT_FALSE(Keys_IsHeld(kLeftAlt));
  Keys_AddReportedModifiers(KMOD_LALT, SDLK_x);
  Send({Down(SDLK_x, 'x')});
  EXPECT_EQ(ReadAllKeys(), std::vector<std::string>{"x"});
}

// SDL lost Alt's press while it set the mode but not the Return typed with it: Alt's release still
// to come tells. A release that follows a new press of Alt tells nothing.
TEST_F(VideoModeChange, ThePressesReadRightAfterItTakeAModifierWhoseReleaseWaits) {
  Keys_AfterVideoModeChange();
  PostRelease(SDLK_LALT);
  Keys_AddReportedModifiers(0, SDLK_RETURN);
  Send({Down(SDLK_RETURN, 13), Up(SDLK_RETURN)});
  EXPECT_EQ(Display_FullScreenRequests(), 1);
  SDL_Event release{};
  ASSERT_EQ(SDL_PollEvent(&release), 1);
  Send({Up(SDLK_LALT)});

  Post(SDL_KEYDOWN, SDLK_LALT);
  PostRelease(SDLK_LALT);
  Keys_AddReportedModifiers(0, SDLK_x);
  Send({Down(SDLK_x, 'x')});
  EXPECT_EQ(ReadAllKeys(), std::vector<std::string>{"x"});
}

// SDL reads the keyboard anew after a mode change and may forget an Alt still down then, though the
// Return typed with it comes in a later pass: Alt's release still to come tells there too.
TEST_F(VideoModeChange, APressReadInALaterPassTakesAModifierWhoseReleaseWaits) {
  Keys_AfterVideoModeChange();
  Keys_ConfirmModifiers();  // the pass right after the change is over
  PostRelease(SDLK_LALT);
  Keys_AddReportedModifiers(0, SDLK_RETURN);
  Send({Down(SDLK_RETURN, 13), Up(SDLK_RETURN)});
  EXPECT_EQ(Display_FullScreenRequests(), 1);
  EXPECT_EQ(ReadAllKeys(), std::vector<std::string>{});
}

}  // namespace
