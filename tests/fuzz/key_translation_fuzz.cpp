// libFuzzer target: bytes become SDL key presses and releases with symbols and characters; the
// keyboard must never hold more than 15 waiting keys, and every read gives 0 to 2 bytes.
#include <SDL/SDL_keysym.h>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>

#include "core/shared_words.h"
#include "input/keys.h"
#include "input/private/key_queue.h"
#include "input/private/keys_state.h"
#include "screen/display.h"

namespace {

// Symbols that steer the translation: modifiers, locks, keypad, Alt codes and the frame's keys.
constexpr int32_t kSymbols[] = {
    SDLK_LSHIFT,    SDLK_RSHIFT,  SDLK_LCTRL,     SDLK_RCTRL,     SDLK_LALT,     SDLK_RALT,   SDLK_MODE,
    SDLK_CAPSLOCK,  SDLK_NUMLOCK, SDLK_SCROLLOCK, SDLK_PAUSE,     SDLK_BREAK,    SDLK_F15,    SDLK_RETURN,
    SDLK_KP0,       SDLK_KP3,     SDLK_KP9,       SDLK_KP_PERIOD, SDLK_KP_ENTER, SDLK_INSERT, SDLK_DELETE,
    SDLK_BACKSPACE, SDLK_TAB,     SDLK_ESCAPE,    SDLK_F1,        SDLK_F12,      'a',         '2'};

void Require(bool invariant) {
  if (!invariant) __builtin_trap();
}

void CheckRead() {
  const std::string key = Keys_ReadKey();
  Require(key.size() <= 2);
  Require(key.size() < 2 || key[0] == 0);  // two bytes: a zero byte and a scan code
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  keyboard = KeyboardState{};
  keyQueue.Reset();
  SharedWords_Reset();
  Display_DropFullScreenRequests();
  // Four bytes an event: kind, symbol, and the two bytes of the character.
  for (size_t at = 0; at + 4 <= size; at += 4) {
    const uint8_t kind = data[at];
    const uint8_t symbolByte = data[at + 1];
    const auto character = static_cast<uint16_t>(data[at + 2] | data[at + 3] << 8);
    const int32_t symbol = (kind & 0x40) != 0 ? kSymbols[symbolByte % std::size(kSymbols)]
                                              : static_cast<int32_t>(symbolByte) + ((kind & 0x20) != 0 ? 256 : 0);
    switch (kind & 3) {
      case 0: Keys_OnKeyDownEvent(symbol, character); break;
      case 1:  // as the main loop passes a press on: the modifiers SDL reports with it first
        Keys_AddReportedModifiers(character);
        Keys_OnKeyDownEvent(symbol, (kind & 0x80) != 0 ? character : 0);
        break;
      case 2: Keys_OnKeyUpEvent(symbol); break;
      default:
        Keys_ConfirmModifiers();
        CheckRead();
        break;
    }
    Require(keyQueue.Waiting() <= 15);
  }
  while (keyQueue.Waiting() > 0) CheckRead();
  return 0;
}
