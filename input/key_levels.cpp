// Judging a delivered character by the keyboard layout's levels of its key: garbled characters, and Ctrl's.
#include "input/private/key_levels.h"

namespace {

constexpr size_t kShiftLevel = 1;
constexpr size_t kThirdLevel = 2;

// The first character of three UTF-8 bytes and the one after the last.
constexpr uint32_t kThreeBytesFirst = 0x800;
constexpr uint32_t kThreeBytesEnd = 0x10000;

uint32_t Garbled(uint32_t character) {
  if (character < kThreeBytesFirst || character >= kThreeBytesEnd) return character;
  return (character & ~0x3Fu) | (character >> 6 & 0x3Fu);
}

}  // namespace

bool Keys_IsControlCharacter(uint32_t character) { return character < ' ' || character == 127; }

uint32_t KeyLevels_WholeCharacter(const PlatformKeyLevels& levels, uint32_t character, bool shift) {
  for (const uint32_t level : levels) {
    if (level == character) return character;
  }
  // Two levels may garble alike ("↓" and "↑" on one key): the one Shift chose comes first.
  for (const size_t first : {shift ? kShiftLevel : 0, shift ? 0 : kShiftLevel}) {
    for (size_t level = first; level < levels.size(); level += 2) {
      if (levels[level] != 0 && Garbled(levels[level]) == character) return levels[level];
    }
  }
  return character;
}

uint32_t KeyLevels_CharacterWithCtrl(const PlatformKeyLevels& levels, uint32_t character, bool shift, bool altGr) {
  if (character != 0 && character != levels[0]) return character;
  const uint32_t chosen = levels[(altGr ? kThirdLevel : 0) + (shift ? kShiftLevel : 0)];
  return Keys_IsControlCharacter(chosen) ? character : chosen;  // no character on that level reads as 0
}
