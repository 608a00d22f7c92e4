// Every key of the character rows pressed with Ctrl, with each character a window system may attach
// to it, reads as the Ctrl column of the PC key table says; a key without a Ctrl code reads as nothing.
#include <ostream>
#include <set>

#include "input/keys_test_support.h"
#include "input/private/key_tables.h"

namespace {

std::string Extended(int scanCode) { return std::string{'\0', static_cast<char>(scanCode)}; }

// One key of a US keyboard: the characters it types without and with Shift, the SDL symbol it
// reports, and what it reads as with Ctrl ("" where the column has a dash).
struct UsKey {
  std::string characters;
  int32_t symbol;
  std::string withCtrl;
};

std::vector<UsKey> UsKeys() {
  std::vector<UsKey> keys = {
      // Backspace always comes with its character, 8, which under Ctrl is Ctrl+H as every control
      // character from 1 to 26 is: its row's Ctrl entry, 127, stays out of reach.
      {"\b", SDLK_BACKSPACE, "\x08"},
      {"\t", SDLK_TAB, Extended(0x94)},
      {"\r", SDLK_RETURN, "\n"},
      {"\x1B", SDLK_ESCAPE, "\x1B"},
      {" ", SDLK_SPACE, " "},
      {"1!", '1', ""},
      {"2@", '2', Extended(0x03)},
      {"3#", '3', ""},
      {"4$", '4', ""},
      {"5%", '5', ""},
      {"6^", '6', "\x1E"},
      {"7&", '7', ""},
      {"8*", '8', ""},
      {"9(", '9', ""},
      {"0)", '0', ""},
      {"-_", '-', "\x1F"},
      {"=+", '=', ""},
      {"[{", '[', "\x1B"},
      {"]}", ']', "\x1D"},
      {";:", ';', ""},
      {"'\"", '\'', ""},
      {"`~", '`', ""},
      {",<", ',', ""},
      {".>", '.', ""},
      {"/?", '/', ""},
      {"\\|", '\\', "\x1C"},
  };
  for (char letter = 'a'; letter <= 'z'; ++letter) {
    const char letterNumber = static_cast<char>(letter - 'a' + 1);
    keys.push_back({{letter, static_cast<char>(letter - 32)}, letter, std::string(1, letterNumber)});
  }
  return keys;
}

// The character Xlib attaches to a key typed with Ctrl (its control conversion in XLookupString).
uint16_t XCtrlCharacter(char typed) {
  const auto c = static_cast<uint16_t>(static_cast<unsigned char>(typed));
  if ((c >= '@' && c <= '~') || c == ' ') return c & 0x1F;
  if (c == '2') return 0;
  if (c >= '3' && c <= '7') return static_cast<uint16_t>(c - '3' + 27);
  if (c == '8') return 127;
  if (c == '/') return 31;
  return c;
}

struct CtrlCase {
  std::string name;
  std::vector<KeyEvent> events;
  std::vector<std::string> keys;
};

void PrintTo(const CtrlCase& testCase, std::ostream* out) { *out << testCase.name; }

std::vector<CtrlCase> CtrlCases() {
  std::vector<CtrlCase> cases;
  for (const UsKey& key : UsKeys()) {
    const std::vector<std::string> expected =
        key.withCtrl.empty() ? std::vector<std::string>{} : std::vector<std::string>{key.withCtrl};
    for (size_t level = 0; level < key.characters.size(); ++level) {
      const char typed = key.characters[level];
      std::vector<KeyEvent> held = {Down(SDLK_LCTRL)};
      if (level == 1) held.push_back(Down(SDLK_LSHIFT));
      // No character as under Windows, the key's own one, and the control character X makes of it.
      const std::vector<std::pair<const char*, uint16_t>> attached = {
          {"None", 0}, {"Own", static_cast<uint16_t>(static_cast<unsigned char>(typed))}, {"X", XCtrlCharacter(typed)}};
      for (const auto& [kind, character] : attached) {
        std::vector<KeyEvent> events = held;
        events.push_back(Down(key.symbol, character));
        cases.push_back({"Code" + std::to_string(static_cast<unsigned char>(typed)) + kind, events, expected});
      }
    }
  }
  return cases;
}

class CtrlColumn : public KeyboardTest, public ::testing::WithParamInterface<CtrlCase> {};

TEST_P(CtrlColumn, ReadsAsTheKeysCtrlEntry) {
  Send(GetParam().events);
  EXPECT_EQ(ReadAllKeys(), GetParam().keys);
}

std::string CaseName(const ::testing::TestParamInfo<CtrlCase>& testCase) { return testCase.param.name; }

INSTANTIATE_TEST_SUITE_P(Keys, CtrlColumn, ::testing::ValuesIn(CtrlCases()), CaseName);

TEST(CtrlColumnKeys, CoverEveryCharacterRow) {
  std::set<int> covered;
  for (const UsKey& key : UsKeys()) {
    for (const char c : key.characters) covered.insert(static_cast<unsigned char>(c));
  }
  for (int code = 0; code < 256; ++code) {
    EXPECT_EQ(keyTranslationTable.characterRows[code].exists, covered.count(code) == 1) << code;
  }
}

}  // namespace
