// Keys and clicks as WebDriver's input actions: named keys by their code points in WebDriver's private
// use area, characters as themselves.
#include <array>
#include <cmath>
#include <string_view>

#include "harness/browser_harness.h"
#include "harness/json_text.h"

namespace webharness {

namespace {

struct NamedKey {
  std::string_view key;    // the browser's key value, as Key holds it
  std::string_view value;  // WebDriver's, as a JSON string
};
// Enter is the main keyboard's (E007 is the keypad's); Break is Pause with Ctrl held, as the keyboard has it.
constexpr std::array<NamedKey, 16> kNamedKeys{{{"Enter", R"("\uE006")"},
                                               {"Tab", R"("\uE004")"},
                                               {"Backspace", R"("\uE003")"},
                                               {"Escape", R"("\uE00C")"},
                                               {"ArrowLeft", R"("\uE012")"},
                                               {"ArrowUp", R"("\uE013")"},
                                               {"ArrowRight", R"("\uE014")"},
                                               {"ArrowDown", R"("\uE015")"},
                                               {"F1", R"("\uE031")"},
                                               {"F5", R"("\uE035")"},
                                               {"F11", R"("\uE03B")"},
                                               {"Pause", R"("\uE00B")"},
                                               {"Cancel", R"("\uE00B")"},
                                               {"Shift", R"("\uE008")"},
                                               {"Control", R"("\uE009")"},
                                               {"Alt", R"("\uE00A")"}}};

struct ModifierKey {
  int bit;
  std::string_view value;
};
constexpr std::array<ModifierKey, 4> kModifierKeys{
    {{kAlt, R"("\uE00A")"}, {kCtrl, R"("\uE009")"}, {kShift, R"("\uE008")"}, {kMeta, R"("\uE03D")"}}};

std::string ValueOf(const Key& key) {
  for (const NamedKey& named : kNamedKeys) {
    if (named.key == key.key) return std::string(named.value);
  }
  return Quoted(key.key);
}

// The modifier that the key itself is, or 0.
int ModifierBitOf(const Key& key) {
  if (key.key == "Alt") return kAlt;
  if (key.key == "Control") return kCtrl;
  if (key.key == "Shift") return kShift;
  return 0;
}

std::string Action(const char* type, const std::string& value) {
  return std::string("{\"type\":\"") + type + "\",\"value\":" + value + "}";
}

std::string Sequence(const std::string& actions) {
  return R"({"type":"key","id":"keyboard","actions":[)" + actions + "]}";
}

// Each character's key pressed and released in turn, in one sequence.
std::string Typed(const std::string& text) {
  std::string actions;
  for (const char character : text) {
    const std::string value = ValueOf(Key::Character(character));
    actions += (actions.empty() ? "" : ",") + Action("keyDown", value) + "," + Action("keyUp", value);
  }
  return Sequence(actions);
}

// A pointer source's actions for a left click at (x, y) of the page.
std::string ClickAt(double x, double y) {
  const std::string at = "\"x\":" + std::to_string(std::lround(x)) + ",\"y\":" + std::to_string(std::lround(y));
  return R"({"type":"pointer","id":"mouse","parameters":{"pointerType":"mouse"},"actions":[{"type":"pointerMove",)" +
         at + R"(},{"type":"pointerDown","button":0},{"type":"pointerUp","button":0}]})";
}

}  // namespace

bool WebDriverBrowser::down(const Key& key, int modifiers, bool /*autoRepeat*/) {
  const int own = ModifierBitOf(key);
  std::string actions;
  aroundKey = modifiers & ~held & ~own;
  for (const ModifierKey& modifier : kModifierKeys) {
    if ((aroundKey & modifier.bit) != 0) actions += Action("keyDown", std::string(modifier.value)) + ",";
  }
  actions += Action("keyDown", ValueOf(key));
  held |= own;
  return perform(Sequence(actions));
}

bool WebDriverBrowser::up(const Key& key, int /*modifiers*/) {
  std::string actions = Action("keyUp", ValueOf(key));
  held &= ~ModifierBitOf(key);
  for (const ModifierKey& modifier : kModifierKeys) {
    if ((aroundKey & modifier.bit) != 0) actions += "," + Action("keyUp", std::string(modifier.value));
  }
  aroundKey = 0;
  return perform(Sequence(actions));
}

bool WebDriverBrowser::type(const std::string& text) {
  constexpr size_t kKeysARequest = 256;
  for (size_t at = 0; at < text.size(); at += kKeysARequest) {
    if (!perform(Typed(text.substr(at, kKeysARequest)))) return false;
  }
  return true;
}

bool WebDriverBrowser::click(const std::string& selector) {
  const auto centre = centreOf(selector);
  return centre && perform(ClickAt(centre->first, centre->second));
}

}  // namespace webharness
