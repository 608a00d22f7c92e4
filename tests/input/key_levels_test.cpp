// The rules that judge a delivered character by its key's levels: garbled characters, and the character
// under Ctrl.
#include "input/private/key_levels.h"

#include <gtest/gtest.h>

namespace {

// Keys of a German layout: plain, Shift, AltGr, Shift+AltGr.
constexpr PlatformKeyLevels kQ{'q', 'Q', '@', 0};
constexpr PlatformKeyLevels kThree{'3', 0xA7, 0xB3, 0};    // "§" on Shift, "³" on AltGr
constexpr PlatformKeyLevels kFour{'4', '$', 0xBC, 0xA4};   // "¼" on AltGr
constexpr PlatformKeyLevels kZ{'z', 'Z', 0x2190, 0xA5};    // "←" on AltGr
constexpr PlatformKeyLevels kU{'u', 'U', 0x2193, 0x2191};  // "↓" on AltGr, "↑" on Shift+AltGr
constexpr PlatformKeyLevels kE{'e', 'E', 0x20AC, 0};       // "€" on AltGr
constexpr PlatformKeyLevels kUsOne{'1', '!', 0, 0};
constexpr PlatformKeyLevels kUnknown{};  // no layout known (no display, Windows)

// A character of three UTF-8 bytes that arrives garbled, with its middle byte's low six bits in place of its
// last byte's, is its level's; any other character stands.
TEST(KeyLevels, GarbledCharacterOfALevelIsMadeWhole) {
  const struct {
    const PlatformKeyLevels& levels;
    uint32_t character;
    bool shift;
    uint32_t expected;
  } cases[] = {
      {kZ, 0x2186, false, 0x2190},  // "←" on AltGr
      {kU, 0x2186, false, 0x2193},  // "↓" and "↑" garble alike: Shift chooses
      {kU, 0x2186, true, 0x2191},
      {kE, 0x2082, false, 0x20AC},  // "€"
      {kZ, 0x2190, false, 0x2190},  // delivered whole
      {kZ, 0x2187, false, 0x2187},  // no level's garbled form
      {kE, 'e', false, 'e'},
      {kE, 0xE9, false, 0xE9},  // a dead key's composition, which no level has
      {kUnknown, 0x2186, false, 0x2186},
      {kUnknown, 0, false, 0},
  };
  for (const auto& testCase : cases) {
    EXPECT_EQ(KeyLevels_WholeCharacter(testCase.levels, testCase.character, testCase.shift), testCase.expected)
        << std::hex << testCase.character << " shift " << testCase.shift;
  }
}

// A plain character, or none, delivered under Ctrl stands for the printable character of the level
// that Shift and AltGr chose; any other character stands as it is.
TEST(KeyLevels, CtrlTakesTheLevelChosenForThePlainCharacterOrNone) {
  const struct {
    const PlatformKeyLevels& levels;
    uint32_t character;
    bool shift;
    bool altGr;
    uint32_t expected;
  } cases[] = {
      {kThree, '3', true, false, 0xA7},   // Ctrl+Shift+3 delivered as "3"
      {kThree, 0xA7, true, false, 0xA7},  // ... or as "§"
      {kFour, '4', false, true, 0xBC},    // Ctrl+AltGr+4 delivered as "4"
      {kFour, '4', true, true, 0xA4},
      {kThree, '3', false, false, '3'},  // Ctrl+3: the key's own, which has no Ctrl code
      {kThree, 27, false, false, 27},    // the control character X attaches to it
      {kQ, 0, false, false, 'q'},        // no character at all
      {kQ, 0x11, false, false, 0x11},
      {kUsOne, '1', false, true, '1'},  // nothing on the third level
      {kUnknown, '3', true, false, '3'},
      {kUnknown, 0, true, false, 0},
  };
  for (const auto& testCase : cases) {
    EXPECT_EQ(KeyLevels_CharacterWithCtrl(testCase.levels, testCase.character, testCase.shift, testCase.altGr),
              testCase.expected)
        << std::hex << testCase.character << " shift " << testCase.shift << " AltGr " << testCase.altGr;
  }
}

}  // namespace
