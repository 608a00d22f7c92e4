// What the page has beyond SDL 1.2's functions, for the platform layer: the keyboard as the page's key
// events report it, and a modal box over the page.
#pragma once

#include <SDL/SDL_keysym.h>

#include <string>
#include <vector>

// Whether the page has seen the key pressed and not released since. Any thread.
bool Web_KeyHeld(SDLKey key);

// Whether a lock key's toggle (SDLK_CAPSLOCK, SDLK_NUMLOCK, SDLK_SCROLLOCK) was on at the page's last
// key event; false for any other key. Any thread.
bool Web_LockOn(SDLKey key);

// Shows a modal box with the caption, the text and the buttons named, first one focused, and waits
// until one is chosen; the page goes on presenting behind it, and no key reaches the program while it
// is up. The chosen button's index, or -1 when the box could not be shown (another one is up, the
// program has ended, no buttons). Any thread but the page's.
int Web_ShowBox(const std::string& caption, const std::string& text, const std::vector<std::string>& buttons);
