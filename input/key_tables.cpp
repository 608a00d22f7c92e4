// Contents of KeyTranslationTable and codePage437Table.
#include "input/private/key_tables.h"

#include "screen/code_page_437.h"

namespace {

// Builds two lookup tables at compile time: the codes each key gives under its modifiers, and the
// Unicode value of each code page 437 code. Three setters fill the character, extended and keypad
// rows through Row, and CodePage437_Find searches the second table backwards, from Unicode to
// code. A key without a character is coded as its scan code in the high byte over a zero low byte,
// so 0x3B becomes 0x3B00.
constexpr uint16_t Extended(int scanCode) { return static_cast<uint16_t>(scanCode * 256); }

// The entries stand in the order normal, Shift, Ctrl, Alt, Num Lock, Num Lock with Shift. An entry
// of 0 means the key has no code in that state.
constexpr KeyTableRow Row(int scanCode, int normal, int shift, int ctrl, int alt, int num = 0, int numShift = 0) {
  KeyTableRow row;
  row.exists = true;
  row.scanCode = static_cast<uint8_t>(scanCode);
  const int entries[6] = {normal, shift, ctrl, alt, num, numShift};
  for (int i = 0; i < 6; ++i) row.entries[i] = static_cast<uint16_t>(entries[i]);
  return row;
}

// Both characters of one key (plain and shifted) share its scan code and its Ctrl and Alt entries.
constexpr void SetKey(KeyTranslationTable& table, const char* characters, int scanCode, int ctrl, int alt) {
  for (const char* c = characters; *c != 0; ++c) {
    const auto code = static_cast<uint8_t>(*c);
    // The character already reflects Shift, so it fills both the normal and the Shift entry: the
    // row of '!' holds 33 in each.
    table.characterRows[code] = Row(scanCode, code, code, ctrl, alt);
  }
}

constexpr void SetCharacterRows(KeyTranslationTable& table) {
  table.characterRows[8] = Row(0x0E, 8, 8, 127, Extended(0x0E));
  table.characterRows[9] = Row(0x0F, 9, Extended(0x0F), Extended(0x94), 0);
  table.characterRows[13] = Row(0x1C, 13, 13, 10, 0);
  table.characterRows[27] = Row(0x01, 27, 27, 27, 0);
  table.characterRows[32] = Row(0x39, 32, 32, 32, 32);

  constexpr char kDigits[] = "1234567890";
  constexpr char kShiftedDigits[] = "!@#$%^&*()";
  for (int i = 0; i < 10; ++i) {
    const char key[3] = {kDigits[i], kShiftedDigits[i], 0};
    // Among the digits only 2 and 6 have a Ctrl code, 0x0300 and 30. The 0 of the others is what
    // HasNoCtrlCode tests for.
    const int ctrl = kDigits[i] == '2' ? Extended(0x03) : kDigits[i] == '6' ? 30 : 0;
    // Starting at '1' and ending with '0' makes the scan codes run on: '0' has i = 9, hence scan
    // code 0x0B and Alt code 0x8100.
    SetKey(table, key, 0x02 + i, ctrl, Extended(0x78 + i));
  }

  SetKey(table, "-_", 0x0C, 31, Extended(0x82));
  SetKey(table, "=+", 0x0D, 0, Extended(0x83));
  SetKey(table, "[{", 0x1A, 27, Extended(0x1A));
  SetKey(table, "]}", 0x1B, 29, Extended(0x1B));
  SetKey(table, ";:", 0x27, 0, Extended(0x27));
  SetKey(table, "'\"", 0x28, 0, Extended(0x28));
  SetKey(table, "`~", 0x29, 0, Extended(0x29));
  SetKey(table, ",<", 0x33, 0, Extended(0x33));
  SetKey(table, ".>", 0x34, 0, Extended(0x34));
  SetKey(table, "/?", 0x35, 0, Extended(0x35));
  SetKey(table, "\\|", 0x2B, 28, Extended(0x2B));

  constexpr uint8_t kLetterScanCodes[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                            0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                            0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
  for (int i = 0; i < 26; ++i) {
    const char letters[3] = {static_cast<char>('A' + i), static_cast<char>('a' + i), 0};
    // The scan codes are listed alphabetically, so i + 1 is the control code: C has i = 2, giving
    // scan code 0x2E, Ctrl code 3 and Alt code 0x2E00.
    SetKey(table, letters, kLetterScanCodes[i], i + 1, Extended(kLetterScanCodes[i]));
  }
}

constexpr void SetExtendedRows(KeyTranslationTable& table) {
  for (int i = 0; i < 10; ++i) {  // F1 .. F10
    // Each modifier has its own run of ten codes: F1 gives 0x3B00, 0x5400, 0x5E00 and 0x6800, F10
    // gives 0x4400, 0x5D00, 0x6700 and 0x7100.
    table.extendedRows[0x3B + i] =
        Row(0x3B + i, Extended(0x3B + i), Extended(0x54 + i), Extended(0x5E + i), Extended(0x68 + i));
  }
  struct Key {
    int scanCode, ctrl, alt;
  };
  constexpr Key kKeys[] = {{0x85, 0x89, 0x8B}, {0x86, 0x8A, 0x8C}, {0x47, 0x77, 0x97}, {0x48, 0x8D, 0x98},
                           {0x49, 0x84, 0x99}, {0x4B, 0x73, 0x9B}, {0x4D, 0x74, 0x9D}, {0x4F, 0x75, 0x9F},
                           {0x50, 0x91, 0xA0}, {0x51, 0x76, 0xA1}, {0x52, 0x92, 0xA2}, {0x53, 0x93, 0xA3}};
  for (const Key& key : kKeys) {
    table.extendedRows[key.scanCode] =
        Row(key.scanCode, Extended(key.scanCode), Extended(key.scanCode), Extended(key.ctrl), Extended(key.alt));
  }
}

constexpr void SetKeypadRows(KeyTranslationTable& table) {
  // The three arrays run in parallel, and the rows keep the order of SDL's keypad symbols, from
  // SDLK_KP0 to SDLK_KP_ENTER in row 15.
  constexpr char kCharacters[] = "0123456789.";
  constexpr uint8_t kScanCodes[11] = {0x52, 0x4F, 0x50, 0x51, 0x4B, 0x4C, 0x4D, 0x47, 0x48, 0x49, 0x53};
  constexpr uint8_t kCtrlCodes[11] = {0x92, 0x75, 0x91, 0x76, 0x73, 0x8F, 0x74, 0x77, 0x8D, 0x84, 0x93};
  for (int i = 0; i < 11; ++i) {
    const int scanCode = kScanCodes[i];
    const int character = kCharacters[i];
    // Shift and Num Lock cancel each other: key 7 gives 0x4700 plain, '7' with either one, and
    // 0x4700 again with both. Alt has no code here; digits typed under Alt are gathered into an
    // Alt code by the key events.
    table.keypadRows[i] =
        Row(scanCode, Extended(scanCode), character, Extended(kCtrlCodes[i]), 0, character, Extended(scanCode));
  }
  table.keypadRows[11] = Row(0x35, '/', '/', Extended(0x95), Extended(0xA4));
  table.keypadRows[12] = Row(0x37, '*', '*', Extended(0x96), Extended(0x37));
  table.keypadRows[13] = Row(0x4A, '-', '-', Extended(0x8E), Extended(0x4A));
  table.keypadRows[14] = Row(0x4E, '+', '+', Extended(0x90), Extended(0x4E));
  table.keypadRows[15] = Row(0x1C, 13, 13, 10, Extended(0xA6));
}

constexpr KeyTranslationTable MakeKeyTranslationTable() {
  KeyTranslationTable table{};
  SetCharacterRows(table);
  SetExtendedRows(table);
  SetKeypadRows(table);
  return table;
}

// The keyboard reads codes 0 and 255 as blanks, so no typed character maps to either: the search
// meets the blank at code 32 first.
constexpr std::array<uint32_t, 256> MakeCodePage437Table() {
  std::array<uint32_t, 256> table{};
  for (std::size_t code = 0; code < table.size(); ++code) table[code] = codePage437Unicode[code];
  table[0] = 0x0020;
  table[255] = 0x0020;
  return table;
}

}  // namespace

constinit const KeyTranslationTable keyTranslationTable = MakeKeyTranslationTable();

constinit const std::array<uint32_t, 256> codePage437Table = MakeCodePage437Table();

uint8_t CodePage437_Find(uint32_t unicode) {
  // The search starts at 1 because 0 is the answer for a character the code page lacks. The lowest
  // matching code wins.
  for (int code = 1; code < 256; ++code) {
    if (codePage437Table[code] == unicode) return static_cast<uint8_t>(code);
  }
  return 0;
}
