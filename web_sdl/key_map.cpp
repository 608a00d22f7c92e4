// The page's key codes and key values mapped to SDL 1.2's symbols and characters.
#include "web_sdl/private/key_map.h"

#include <array>
#include <utility>

namespace {

struct CodeSymbol {
  std::string_view code;
  SDLKey symbol;
};

// Keys other than the letters, the digits and the function keys, which follow from their names.
constexpr std::array<CodeSymbol, 57> kNamedKeys{{
    {"Backspace", SDLK_BACKSPACE},
    {"Tab", SDLK_TAB},
    {"Enter", SDLK_RETURN},
    {"Escape", SDLK_ESCAPE},
    {"Space", SDLK_SPACE},
    {"Quote", SDLK_QUOTE},
    {"Comma", SDLK_COMMA},
    {"Minus", SDLK_MINUS},
    {"Period", SDLK_PERIOD},
    {"Slash", SDLK_SLASH},
    {"Semicolon", SDLK_SEMICOLON},
    {"Equal", SDLK_EQUALS},
    {"BracketLeft", SDLK_LEFTBRACKET},
    {"Backslash", SDLK_BACKSLASH},
    {"BracketRight", SDLK_RIGHTBRACKET},
    {"Backquote", SDLK_BACKQUOTE},
    {"IntlBackslash", SDLK_LESS},
    {"Delete", SDLK_DELETE},
    {"Numpad0", SDLK_KP0},
    {"Numpad1", SDLK_KP1},
    {"Numpad2", SDLK_KP2},
    {"Numpad3", SDLK_KP3},
    {"Numpad4", SDLK_KP4},
    {"Numpad5", SDLK_KP5},
    {"Numpad6", SDLK_KP6},
    {"Numpad7", SDLK_KP7},
    {"Numpad8", SDLK_KP8},
    {"Numpad9", SDLK_KP9},
    {"NumpadDecimal", SDLK_KP_PERIOD},
    {"NumpadDivide", SDLK_KP_DIVIDE},
    {"NumpadMultiply", SDLK_KP_MULTIPLY},
    {"NumpadSubtract", SDLK_KP_MINUS},
    {"NumpadAdd", SDLK_KP_PLUS},
    {"NumpadEnter", SDLK_KP_ENTER},
    {"NumpadEqual", SDLK_KP_EQUALS},
    {"ArrowUp", SDLK_UP},
    {"ArrowDown", SDLK_DOWN},
    {"ArrowRight", SDLK_RIGHT},
    {"ArrowLeft", SDLK_LEFT},
    {"Insert", SDLK_INSERT},
    {"Home", SDLK_HOME},
    {"End", SDLK_END},
    {"PageUp", SDLK_PAGEUP},
    {"PageDown", SDLK_PAGEDOWN},
    {"NumLock", SDLK_NUMLOCK},
    {"CapsLock", SDLK_CAPSLOCK},
    {"ScrollLock", SDLK_SCROLLOCK},
    {"ShiftRight", SDLK_RSHIFT},
    {"ShiftLeft", SDLK_LSHIFT},
    {"ControlRight", SDLK_RCTRL},
    {"ControlLeft", SDLK_LCTRL},
    {"AltRight", SDLK_RALT},
    {"AltLeft", SDLK_LALT},
    {"MetaLeft", SDLK_LSUPER},
    {"MetaRight", SDLK_RSUPER},
    {"PrintScreen", SDLK_PRINT},
    {"ContextMenu", SDLK_MENU},
}};

constexpr int kFunctionKeys = 15;

// Xlib's control codes: Ctrl turns "@" to "~" and the space into 0 to 31, "2" into 0, "3" to "7"
// into 27 to 31, "8" into 127 and "/" into 31; other characters stay.
uint16_t WithCtrl(uint16_t character) {
  if ((character >= '@' && character < 127) || character == ' ') return character & 0x1F;
  if (character == '2') return 0;
  if (character >= '3' && character <= '7') return static_cast<uint16_t>(character - '3' + 27);
  if (character == '8') return 127;
  if (character == '/') return '_' & 0x1F;
  return character;
}

// The one UTF-16 unit of a key value that is a single character of the 16-bit range; 0 otherwise
// (a named value such as "ArrowUp", or a character beyond it).
uint16_t SingleCharacter(std::string_view key) {
  if (key.empty()) return 0;
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(key[i]); };
  if (key.size() == 1 && byte(0) < 0x80) return byte(0);
  if (key.size() == 2 && (byte(0) & 0xE0) == 0xC0)
    return static_cast<uint16_t>((byte(0) & 0x1F) << 6 | (byte(1) & 0x3F));
  if (key.size() == 3 && (byte(0) & 0xF0) == 0xE0) {
    return static_cast<uint16_t>((byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F));
  }
  return 0;
}

}  // namespace

SDLKey Web_SymbolOf(std::string_view code, std::string_view key) {
  if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z') {
    return static_cast<SDLKey>(SDLK_a + (code[3] - 'A'));
  }
  if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9') {
    return static_cast<SDLKey>(SDLK_0 + (code[5] - '0'));
  }
  if (code.size() >= 2 && code.size() <= 3 && code[0] == 'F') {
    int number = 0;
    for (const char digit : code.substr(1)) {
      if (digit < '0' || digit > '9') return SDLK_UNKNOWN;
      number = number * 10 + (digit - '0');
    }
    return number >= 1 && number <= kFunctionKeys ? static_cast<SDLKey>(SDLK_F1 + number - 1) : SDLK_UNKNOWN;
  }
  // AltGr is a key of its own, as X reports it (SDL's Mode key), so that it never reads as right Alt.
  if (code == "AltRight" && key == "AltGraph") return SDLK_MODE;
  // The browser names Ctrl+Pause, which is Break, by its key value alone.
  if (code == "Pause") return key == "Cancel" ? SDLK_BREAK : SDLK_PAUSE;
  for (const CodeSymbol& named : kNamedKeys) {
    if (named.code == code) return named.symbol;
  }
  return SDLK_UNKNOWN;
}

uint16_t Web_CharacterOf(SDLKey symbol, std::string_view key, bool ctrlHeld) {
  uint16_t character = SingleCharacter(key);
  if (character == 0) {
    switch (symbol) {
      case SDLK_BACKSPACE:
      case SDLK_TAB:
      case SDLK_RETURN:
      case SDLK_ESCAPE:
      case SDLK_DELETE: character = static_cast<uint16_t>(symbol); break;
      case SDLK_KP_ENTER: character = '\r'; break;
      default: return 0;
    }
  }
  return ctrlHeld ? WithCtrl(character) : character;
}
