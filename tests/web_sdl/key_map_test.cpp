// The page's key events in SDL 1.2's terms: symbols by physical key, characters as X11 gives them.
#include "web_sdl/private/key_map.h"

#include <gtest/gtest.h>

namespace {

TEST(WebKeyMap, NamesEachPhysicalKeyBySdlSymbol) {
  const struct {
    const char* code;
    const char* key;
    SDLKey symbol;
  } cases[] = {
      {"KeyA", "a", SDLK_a},
      {"KeyZ", "Z", SDLK_z},  // the symbol of a letter is its small letter
      {"Digit2", "@", SDLK_2},
      {"Digit0", "0", SDLK_0},
      {"F1", "F1", SDLK_F1},
      {"F12", "F12", SDLK_F12},
      {"F15", "F15", SDLK_F15},
      {"F16", "F16", SDLK_UNKNOWN},
      {"Fn", "Fn", SDLK_UNKNOWN},
      {"ArrowUp", "ArrowUp", SDLK_UP},
      {"Numpad2", "2", SDLK_KP2},
      {"Numpad2", "ArrowDown", SDLK_KP2},  // with Num Lock on and off
      {"NumpadEnter", "Enter", SDLK_KP_ENTER},
      {"Enter", "Enter", SDLK_RETURN},
      {"AltLeft", "Alt", SDLK_LALT},
      {"AltRight", "Alt", SDLK_RALT},
      {"AltRight", "AltGraph", SDLK_MODE},  // AltGr, a key of its own as on X
      {"ControlRight", "Control", SDLK_RCTRL},
      {"Pause", "Pause", SDLK_PAUSE},
      {"Pause", "Cancel", SDLK_BREAK},  // Ctrl+Pause is Break
      {"CapsLock", "CapsLock", SDLK_CAPSLOCK},
      {"ScrollLock", "ScrollLock", SDLK_SCROLLOCK},
      {"IntlBackslash", "<", SDLK_LESS},
      {"", "Unidentified", SDLK_UNKNOWN},
      {"KeyAA", "a", SDLK_UNKNOWN},
  };
  for (const auto& c : cases) EXPECT_EQ(Web_SymbolOf(c.code, c.key), c.symbol) << c.code << " " << c.key;
}

TEST(WebKeyMap, TypesTheKeysCharacterAsX11Does) {
  const struct {
    SDLKey symbol;
    const char* key;
    bool ctrl;
    uint16_t character;
  } cases[] = {
      {SDLK_a, "a", false, 'a'},
      {SDLK_a, "A", false, 'A'},  // Shift or Caps Lock is already in the key value
      {SDLK_2, "@", false, '@'},
      {SDLK_e, "\xE2\x82\xAC", false, 0x20AC},  // AltGr+E on a German layout: the euro sign
      {SDLK_e, "\xC3\xA9", false, 0xE9},
      {SDLK_a, "\xF0\x9F\x98\x80", false, 0},  // beyond 16 bits
      {SDLK_RETURN, "Enter", false, 13},
      {SDLK_KP_ENTER, "Enter", false, 13},
      {SDLK_TAB, "Tab", false, 9},
      {SDLK_BACKSPACE, "Backspace", false, 8},
      {SDLK_ESCAPE, "Escape", false, 27},
      {SDLK_DELETE, "Delete", false, 127},
      {SDLK_UP, "ArrowUp", false, 0},
      {SDLK_F1, "F1", false, 0},
      {SDLK_KP2, "ArrowDown", false, 0},  // the keypad without Num Lock
      {SDLK_KP2, "2", false, '2'},
      {SDLK_LSHIFT, "Shift", false, 0},
      {SDLK_e, "Dead", false, 0},
      // Xlib's control codes.
      {SDLK_a, "a", true, 1},
      {SDLK_z, "Z", true, 26},
      {SDLK_LEFTBRACKET, "[", true, 27},
      {SDLK_SPACE, " ", true, 0},
      {SDLK_2, "2", true, 0},
      {SDLK_3, "3", true, 27},
      {SDLK_7, "7", true, 31},
      {SDLK_8, "8", true, 127},
      {SDLK_SLASH, "/", true, 31},
      {SDLK_1, "1", true, '1'},  // no control code: the character stays
      {SDLK_RETURN, "Enter", true, 13},
      {SDLK_ESCAPE, "Escape", true, 27},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Web_CharacterOf(c.symbol, c.key, c.ctrl), c.character) << c.symbol << " " << c.key << " " << c.ctrl;
  }
}

}  // namespace
