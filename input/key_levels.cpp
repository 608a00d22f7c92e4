// Judging a delivered character by the keyboard layout's levels of its key: AltGr, and Ctrl's character.
#include "input/private/key_levels.h"

namespace {

constexpr size_t kShiftLevel = 1;
constexpr size_t kThirdLevel = 2;

}  // namespace

bool Keys_IsControlCharacter(uint32_t character) { return character < ' ' || character == 127; }

bool KeyLevels_TypedOnThirdLevel(const PlatformKeyLevels& levels, uint32_t character) {
  if (character == 0 || character == levels[0] || character == levels[1]) return false;
  return character == levels[2] || character == levels[3];
}

uint32_t KeyLevels_CharacterWithCtrl(const PlatformKeyLevels& levels, uint32_t character, bool shift, bool altGr) {
  if (character != 0 && character != levels[0]) return character;
  const uint32_t chosen = levels[(altGr ? kThirdLevel : 0) + (shift ? kShiftLevel : 0)];
  return Keys_IsControlCharacter(chosen) ? character : chosen;  // no character on that level reads as 0
}
