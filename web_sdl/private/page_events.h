// What the page's script hands to SDL: key events, the page's focus, and full screen left
// by the browser. Called on the page's thread, through the module's exports.
#pragma once

extern "C" {

// Modifier bits of Web_KeyEvent, as page.js passes them from the event.
constexpr int kPageShift = 1;
constexpr int kPageCtrl = 2;
constexpr int kPageAlt = 4;
constexpr int kPageMeta = 8;
constexpr int kPageCapsLock = 16;
constexpr int kPageNumLock = 32;
constexpr int kPageScrollLock = 64;
constexpr int kPageAltGraph = 128;

// A key event outside a box, with the event's code and key value; the browser's own repeats are
// dropped, since SDL makes its own. Returns 1: the page keeps the browser from acting on the key.
int Web_KeyEvent(int down, const char* code, const char* key, int modifiers, int autoRepeat);

// The page gained or lost the focus; losing it releases every key still down.
void Web_FocusChanged(int focused);

// The page left full screen by itself (the browser's own Escape, or a refused request), the full
// screen that SDL's request of that number asked for; SDL's event pump shows it on the video surface.
void Web_FullScreenLeft(int request);
}
