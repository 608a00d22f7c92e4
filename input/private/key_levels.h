// What the keyboard layout's levels of a key tell about the character its press delivered.
#pragma once

#include <cstdint>

#include "platform/platform.h"

// A control character (0 among them): below the space, or 127.
bool Keys_IsControlCharacter(uint32_t character);

// The character a key's press delivered, made whole. SDL 1.2 over SDL 2 delivers a character of three
// UTF-8 bytes with the low six bits of its middle byte in place of those of its last ("←" reads U+2186):
// a character that one of the key's levels has in that form stands for that level's, the levels of the
// Shift state first. Any other stands.
uint32_t KeyLevels_WholeCharacter(const PlatformKeyLevels& levels, uint32_t character, bool shift);

// The character a key typed with Ctrl held stands for. Some SDLs deliver under Ctrl the key's
// plain character, or none, whatever Shift and AltGr chose ("3" for Ctrl+Shift+3 where the layout
// has "§"); that one gives way to the printable character of the level chosen. A character that
// differs from the plain one, a control character among them, stands as delivered.
uint32_t KeyLevels_CharacterWithCtrl(const PlatformKeyLevels& levels, uint32_t character, bool shift, bool altGr);
