// The page's key events in SDL 1.2's terms: the symbol of a physical key (the event's code) and the
// character of its key value, as SDL 1.2 delivers them on X11.
#pragma once

#include <SDL/SDL_keysym.h>

#include <cstdint>
#include <string_view>

// The symbol of a physical key named by its code ("KeyA", "ArrowUp", "Numpad2"); SDLK_UNKNOWN for
// a code without one. key tells Break ("Cancel") from Pause on the key they share.
SDLKey Web_SymbolOf(std::string_view code, std::string_view key);

// The character a key press types, as X11 gives it: the key value's own character, turned into a
// control code while Ctrl is held, and the codes of Enter, Tab, Backspace, Escape and Delete; 0 for
// keys without one (cursor keys, function keys, the keypad without Num Lock) and for characters
// beyond 16 bits.
uint16_t Web_CharacterOf(SDLKey symbol, std::string_view key, bool ctrlHeld);
