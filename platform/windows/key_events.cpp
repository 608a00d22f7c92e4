// Key messages of the main thread's queue as the keyboard translation takes them, turned into SDL's key
// events as SDL takes them: the Cancel key, and the keys that end a line typed right after a dead key.
#include <SDL/SDL.h>
#include <windows.h>

#include <array>

#include "platform/platform.h"

namespace {

constexpr LPARAM kExtendedKey = 1 << 24;
constexpr LPARAM kRepeatedKey = 1 << 30;

// The keys whose characters end a line, an entry or a field. Return's extended form is the keypad's Enter.
struct EndingKey {
  WPARAM virtualKey;
  SDLKey symbol;
};
constexpr std::array<EndingKey, 4> kEndingKeys{
    {{VK_BACK, SDLK_BACKSPACE}, {VK_TAB, SDLK_TAB}, {VK_RETURN, SDLK_RETURN}, {VK_ESCAPE, SDLK_ESCAPE}}};

HHOOK messageHook = nullptr;
std::array<bool, 256> pressSeen{};  // by virtual key, since the window last took the press of it
// A key has been let go since the last press that reached the window, without its own press having
// reached it: under Wine, X's input method kept a dead key's press, and keeps the press that follows.
bool pressesKept = false;

void PushKey(Uint8 type, SDLKey symbol, uint16_t character, LPARAM parameter) {
  SDL_Event event{};
  event.type = type;
  event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.scancode = static_cast<Uint8>(parameter >> 16);
  event.key.keysym.sym = symbol;
  event.key.keysym.mod = SDL_GetModState();
  event.key.keysym.unicode = character;
  SDL_PushEvent(&event);
}

const EndingKey* EndingKeyOf(const MSG& message) {
  if (message.wParam == VK_RETURN && (message.lParam & kExtendedKey) != 0) return nullptr;
  for (const EndingKey& key : kEndingKeys) {
    if (key.virtualKey == message.wParam) return &key;
  }
  return nullptr;
}

// SDL takes the Cancel key for the key of its scan code (Scroll Lock, or under Wine Num Lock), and the
// system gives it character 3. It is SDL's Break key, without a character; the message itself is dropped.
bool TakeCancelKey(MSG& message, bool down) {
  if (message.wParam != VK_CANCEL) return false;
  if (!down || (message.lParam & kRepeatedKey) == 0) {
    PushKey(down ? SDL_KEYDOWN : SDL_KEYUP, SDLK_BREAK, 0, message.lParam);
  }
  message.message = WM_NULL;
  return true;
}

void FollowKeyMessage(MSG& message) {
  const bool down = message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN;
  const bool up = message.message == WM_KEYUP || message.message == WM_SYSKEYUP;
  if ((!down && !up) || message.wParam >= pressSeen.size() || TakeCancelKey(message, down)) return;
  bool& seen = pressSeen[message.wParam];
  if (down) {
    seen = true;
    pressesKept = false;
    return;
  }
  const bool kept = !seen;
  seen = false;
  // The release of a key that ends a line, whose press was kept after a dead key's: the press it stands
  // for reaches SDL now, with the key's character, and the release after it. SDL drops the message, a
  // release of a key it never saw pressed.
  const EndingKey* ending = EndingKeyOf(message);
  if (kept && pressesKept && ending != nullptr) {
    PushKey(SDL_KEYDOWN, ending->symbol, Platform_KeyCharacter(ending->symbol, 0), message.lParam);
    PushKey(SDL_KEYUP, ending->symbol, 0, message.lParam);
  }
  pressesKept = pressesKept || kept;
}

// Sees every message as the main thread takes it out of its queue, before SDL handles it.
LRESULT CALLBACK TakeMessage(int code, WPARAM removal, LPARAM parameter) {
  if (code == HC_ACTION && removal == PM_REMOVE) FollowKeyMessage(*reinterpret_cast<MSG*>(parameter));
  return CallNextHookEx(messageHook, code, removal, parameter);
}

}  // namespace

void Platform_PrepareKeyEvents() {
  if (messageHook == nullptr)
    messageHook = SetWindowsHookExW(WH_GETMESSAGE, TakeMessage, nullptr, GetCurrentThreadId());
}
