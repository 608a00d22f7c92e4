// Keys and clicks as WebDriver's input actions, which WebDriver BiDi (Firefox) and classic WebDriver
// (WebKitGTK) take in the same form: the JSON of one input source's sequence of actions.
#pragma once

#include <string>

#include "harness/browser_harness.h"

namespace webharness {

// The keyboard as WebDriver drives it: a modifier stays down from its own key press to its release,
// and the modifiers that a key asks for beyond those are pressed around that key alone.
class WebDriverKeyboard {
 public:
  // The key source's actions for a key's press or release.
  std::string down(const Key& key, int modifiers);
  std::string up(const Key& key, int modifiers);
  // Each character's key pressed and released in turn, in one sequence.
  std::string type(const std::string& text);

 private:
  int held = 0;       // the modifiers pressed by their own keys
  int aroundKey = 0;  // the modifiers pressed for the key that is down
};

// A pointer source's actions for a left click at (x, y) of the page.
std::string WebDriverClick(double x, double y);

}  // namespace webharness
