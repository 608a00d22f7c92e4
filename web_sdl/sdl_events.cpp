// SDL's event queue in the browser. The page's key events become SDL 1.2's key events on the page's
// thread and wait in a ring for SDL_PollEvent on the program's main thread, which makes the key
// repeats as SDL does (the browser's own repeats are dropped); the page's focus is the app state.
#include <SDL/SDL.h>
#include <emscripten/emscripten.h>

#include <array>
#include <atomic>
#include <deque>

#include "web_sdl/private/key_map.h"
#include "web_sdl/private/page_events.h"
#include "web_sdl/private/video_events.h"
#include "web_sdl/web_page.h"

namespace {

// A single-writer single-reader ring: the page's thread writes the events and the tail, SDL's caller
// the head; each stores its own index with release and loads the other's with acquire.
constexpr uint32_t kRingEvents = 256;
std::array<SDL_Event, kRingEvents> ring;
std::atomic<uint32_t> ringHead{0};
std::atomic<uint32_t> ringTail{0};

std::atomic<int> unicodeEnabled{0};
std::atomic<uint8_t> appState{SDL_APPMOUSEFOCUS | SDL_APPINPUTFOCUS | SDL_APPACTIVE};

// Written on the page's thread, read on any: the keys it has seen pressed, and the lock toggles that
// its last event carried (its bits of kPageCapsLock, kPageNumLock and kPageScrollLock).
std::array<std::atomic<bool>, SDLK_LAST> pressed{};
std::atomic<int> locksOn{0};

// The page's thread alone: the modifiers that the keys held make.
int pageModifiers = KMOD_NONE;

// SDL's caller alone: the events taken from the ring, and the key that repeats.
std::deque<SDL_Event> taken;
int repeatDelayMs = 0;
int repeatIntervalMs = 0;
bool repeating = false;
SDL_Event repeatEvent{};
Uint32 nextRepeatMs = 0;

struct ModifierKey {
  SDLKey symbol;
  int modifier;
};
constexpr std::array<ModifierKey, 6> kModifierKeys{{{SDLK_LSHIFT, KMOD_LSHIFT},
                                                    {SDLK_RSHIFT, KMOD_RSHIFT},
                                                    {SDLK_LCTRL, KMOD_LCTRL},
                                                    {SDLK_RCTRL, KMOD_RCTRL},
                                                    {SDLK_LALT, KMOD_LALT},
                                                    {SDLK_RALT, KMOD_RALT}}};

const ModifierKey* ModifierOf(SDLKey symbol) {
  for (const ModifierKey& modifier : kModifierKeys) {
    if (modifier.symbol == symbol) return &modifier;
  }
  return nullptr;
}

bool Repeats(SDLKey symbol) {
  return ModifierOf(symbol) == nullptr && symbol != SDLK_CAPSLOCK && symbol != SDLK_NUMLOCK && symbol != SDLK_SCROLLOCK;
}

// A full ring drops the event, as a full SDL queue does.
void Post(const SDL_Event& event) {
  const uint32_t tail = ringTail.load(std::memory_order_relaxed);
  const uint32_t next = (tail + 1) % kRingEvents;
  if (next == ringHead.load(std::memory_order_acquire)) return;
  ring[tail] = event;
  ringTail.store(next, std::memory_order_release);
}

void PostKey(bool down, SDLKey symbol, int modifiers, uint16_t character) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.sym = symbol;
  event.key.keysym.mod = static_cast<SDLMod>(modifiers);
  event.key.keysym.unicode = character;
  Post(event);
}

void NotePressed(SDLKey symbol, bool down) {
  pressed[symbol].store(down);
  if (const ModifierKey* modifier = ModifierOf(symbol)) {
    pageModifiers = down ? pageModifiers | modifier->modifier : pageModifiers & ~modifier->modifier;
  }
}

void TakeWaiting() {
  uint32_t head = ringHead.load(std::memory_order_relaxed);
  const uint32_t tail = ringTail.load(std::memory_order_acquire);
  for (; head != tail; head = (head + 1) % kRingEvents) taken.push_back(ring[head]);
  ringHead.store(head, std::memory_order_release);
}

// SDL's event pump: the page's events, and full screen left by the page.
void PumpEvents() {
  Web_FollowPageFullScreen();
  TakeWaiting();
}

void FollowRepeat(const SDL_Event& event) {
  if (event.type == SDL_KEYDOWN && repeatDelayMs > 0 && Repeats(event.key.keysym.sym)) {
    repeating = true;
    repeatEvent = event;
    nextRepeatMs = SDL_GetTicks() + static_cast<Uint32>(repeatDelayMs);
  } else if (event.type == SDL_KEYUP && repeating && event.key.keysym.sym == repeatEvent.key.keysym.sym) {
    repeating = false;
  }
}

bool RepeatDue() { return repeating && repeatDelayMs > 0 && static_cast<int32_t>(SDL_GetTicks() - nextRepeatMs) >= 0; }

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int Web_KeyEvent(int down, const char* code, const char* key, int modifiers, int autoRepeat) {
  const SDLKey symbol = Web_SymbolOf(code, key);
  locksOn.store(modifiers & (kPageCapsLock | kPageNumLock | kPageScrollLock));
  if (symbol == SDLK_UNKNOWN) return 1;
  // A release without its press (the key went down before the page had the focus) is not SDL's to report.
  if (autoRepeat != 0 || (down == 0 && !pressed[symbol].load())) return 1;
  NotePressed(symbol, down != 0);
  int sdlModifiers = pageModifiers;
  if ((modifiers & kPageCapsLock) != 0) sdlModifiers |= KMOD_CAPS;
  if ((modifiers & kPageNumLock) != 0) sdlModifiers |= KMOD_NUM;
  // AltGr brings its layout's character, which Ctrl does not turn into a control code.
  const bool ctrl = (modifiers & kPageCtrl) != 0 && (modifiers & kPageAltGraph) == 0;
  const uint16_t character = down != 0 && unicodeEnabled.load() != 0 ? Web_CharacterOf(symbol, key, ctrl) : 0;
  PostKey(down != 0, symbol, sdlModifiers, character);
  return 1;
}

// On losing the focus every key still down is released, as SDL does when its window loses the
// keyboard: the browser reports no releases the page did not see.
EMSCRIPTEN_KEEPALIVE void Web_FocusChanged(int focused) {
  appState.store(focused != 0 ? SDL_APPMOUSEFOCUS | SDL_APPINPUTFOCUS | SDL_APPACTIVE : SDL_APPACTIVE);
  if (focused != 0) return;
  for (int symbol = 0; symbol < SDLK_LAST; ++symbol) {
    if (!pressed[symbol].load()) continue;
    NotePressed(static_cast<SDLKey>(symbol), false);
    PostKey(false, static_cast<SDLKey>(symbol), pageModifiers, 0);
  }
}

}  // extern "C"

bool Web_KeyHeld(SDLKey key) { return key >= 0 && key < SDLK_LAST && pressed[key].load(); }

bool Web_LockOn(SDLKey key) {
  const int on = locksOn.load();
  switch (key) {
    case SDLK_CAPSLOCK: return (on & kPageCapsLock) != 0;
    case SDLK_NUMLOCK: return (on & kPageNumLock) != 0;
    case SDLK_SCROLLOCK: return (on & kPageScrollLock) != 0;
    default: return false;
  }
}

int SDL_EnableUNICODE(int enable) {
  if (enable < 0) return unicodeEnabled.load();
  return unicodeEnabled.exchange(enable != 0 ? 1 : 0);
}

int SDL_EnableKeyRepeat(int delay, int interval) {
  if (delay < 0 || interval < 0) {
    SDL_SetError("key repeat values below 0");
    return -1;
  }
  repeatDelayMs = delay;
  repeatIntervalMs = interval;
  if (delay == 0) repeating = false;
  return 0;
}

Uint8 SDL_GetAppState() { return appState.load(); }

int SDL_PollEvent(SDL_Event* event) {
  PumpEvents();
  if (!taken.empty()) {
    if (event == nullptr) return 1;
    *event = taken.front();
    taken.pop_front();
    FollowRepeat(*event);
    return 1;
  }
  if (!RepeatDue()) return 0;
  if (event == nullptr) return 1;
  *event = repeatEvent;
  nextRepeatMs = SDL_GetTicks() + static_cast<Uint32>(repeatIntervalMs > 0 ? repeatIntervalMs : repeatDelayMs);
  return 1;
}

int SDL_PeepEvents(SDL_Event* events, int count, SDL_eventaction action, Uint32 mask) {
  PumpEvents();
  if (action == SDL_ADDEVENT) {
    for (int i = 0; i < count; ++i) taken.push_back(events[i]);
    return count;
  }
  int found = 0;
  for (auto waiting = taken.begin(); waiting != taken.end() && found < count;) {
    if ((SDL_EVENTMASK(waiting->type) & mask) == 0) {
      ++waiting;
      continue;
    }
    if (events != nullptr) events[found] = *waiting;
    ++found;
    waiting = action == SDL_GETEVENT ? taken.erase(waiting) : waiting + 1;
  }
  return found;
}
