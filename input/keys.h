// Translation of the window's key events into PC key codes, and the key read.
#pragma once

#include <SDL/SDL_keysym.h>

#include <cstdint>
#include <string>

// Main thread.
void Keys_Init();        // first half at start-up: the held-key state from the system
void Keys_InitRepeat();  // second half: key repeat, character translation, empty KeyQueue
void Keys_UpdateRepeat();
void Keys_SyncLockStates();
// Before each key press: the Shift, Ctrl and Alt keys that SDL reports down with it (its SDLMod
// bits), HeldKeys lacks and the system reports held now; for the presses read in the event pass
// right after a video mode change, those SDL reports and those whose release waits in its queue. A modifier pressed
// before the window had the focus (Alt+Tab into it) or while its video mode changed reaches SDL only as state, without
// a key event; SDL's state alone can also name a key released long ago. The key pressed is left to its own event:
// SDL 1.2 over SDL 2 reports a modifier's press with its own bit set.
void Keys_AddReportedModifiers(uint16_t sdlModifiers, int32_t pressedSymbol = 0);
// scanCode is SDL's for the key (0 when unknown); it names the key to the keyboard layout, whose
// levels tell which character a key typed with Ctrl stands for, and a garbled character's own.
// sdlModifiers is SDL's modifier state after the event. SDL 1.2 reports a lock key (Caps Lock, Num Lock)
// as pressed when the press turns the lock on and as released when it turns it off, and nothing of the
// key's release; SDL 1.2 over SDL 2 reports every press and release, with the lock's state after it in
// the modifier state. Each is taken as SDL 1.2 reports it. The defaults are SDL 1.2's: a lock on after
// a press, off after a release.
void Keys_OnKeyDownEvent(int32_t symbol, uint16_t character, uint8_t scanCode = 0,
                         uint16_t sdlModifiers = KMOD_CAPS | KMOD_NUM);
void Keys_OnKeyUpEvent(int32_t symbol, uint16_t sdlModifiers = 0);
void Keys_CharacterDown(uint32_t unicode);
void Keys_CharacterUp(uint32_t unicode);
void Keys_KeyDown(uint32_t keyCode);
void Keys_KeyUp(uint32_t keyCode);
// Right after SDL has set a video mode (Display_VideoModeCount): SDL then forgets every key held
// and posts a release for each. Those releases are taken at once, and the Shift, Ctrl and Alt keys
// follow what the system reports held.
void Keys_AfterVideoModeChange();
// After each event pass: a modifier held without its press having come as an event is let go once
// the system reports it up, since SDL may never report that release.
void Keys_ConfirmModifiers();
bool Keys_IsHeld(uint32_t keyCode);

// Program thread: 0, 1 or 2 bytes (a zero byte and a scan code); never waits beyond one yield.
std::string Keys_ReadKey();
