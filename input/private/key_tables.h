// The constant keyboard tables: PC key codes per key and modifier state, and the code page 437 glyphs.
#pragma once

#include <array>
#include <cstdint>

// The modifier state that selects a table entry.
enum class KeyState : uint8_t { Normal, Shift, Ctrl, Alt, Num, NumShift };

// One key: its scan code and one entry per KeyState. An entry of 0 drops the key, a value
// below 256 queues that character with the row's scan code, s * 256 queues (0, s).
struct KeyTableRow {
  bool exists = false;
  uint8_t scanCode = 0;
  uint16_t entries[6] = {};
};

struct KeyTranslationTable {
  KeyTableRow characterRows[256];  // by character code
  KeyTableRow extendedRows[256];   // by scan code
  KeyTableRow keypadRows[16];      // SDLK_KP0 .. SDLK_KP_ENTER
};

extern const KeyTranslationTable keyTranslationTable;

// Unicode value of each character code; code 0 and code 255 show as a blank.
extern const std::array<uint32_t, 256> codePage437Table;

// The first character code from 1 to 255 whose glyph is unicode; 0 when there is none.
uint8_t CodePage437_Find(uint32_t unicode);
