// Fixture for keyboard tests: SDL key events in, the key texts that Keys_ReadKey returns out.
#pragma once

#include <SDL/SDL_keysym.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/shared_words.h"
#include "input/keys.h"
#include "screen/display.h"
#include "support/runtime_reset.h"

// One SDL key event: a press with its symbol and character, or a release of a symbol; a press names its
// key to the keyboard layout by a scan code, 0 where SDL gave none.
struct KeyEvent {
  bool down;
  int32_t symbol;
  uint16_t character;
  uint8_t scanCode = 0;
};

inline KeyEvent Down(int32_t symbol, uint16_t character = 0) { return {true, symbol, character}; }
inline KeyEvent Up(int32_t symbol) { return {false, symbol, 0}; }
// A press of a key that the layout knows (systemKeys.levels).
inline KeyEvent DownOnKey(int32_t symbol, uint16_t character) { return {true, symbol, character, 1}; }

inline void Send(const std::vector<KeyEvent>& events) {
  for (const KeyEvent& event : events) {
    if (event.down) {
      Keys_OnKeyDownEvent(event.symbol, event.character, event.scanCode);
    } else {
      Keys_OnKeyUpEvent(event.symbol);
    }
  }
}

// Every key text waiting, in order.
inline std::vector<std::string> ReadAllKeys() {
  std::vector<std::string> keys;
  for (std::string key = Keys_ReadKey(); !key.empty(); key = Keys_ReadKey()) keys.push_back(key);
  return keys;
}

// The keyboard and the frame's words as at start-up.
class KeyboardTest : public ::testing::Test {
 protected:
  void SetUp() override { TestRuntime_Reset(); }
  void TearDown() override { TestRuntime_Reset(); }
};
