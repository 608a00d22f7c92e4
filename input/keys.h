// Translation of the window's key events into PC key codes, and the key read.
#pragma once

#include <cstdint>
#include <string>

// Main thread.
void Keys_Init();        // first half at start-up: the held-key state from the system
void Keys_InitRepeat();  // second half: key repeat, character translation, empty KeyQueue
void Keys_UpdateRepeat();
void Keys_SyncLockStates();
void Keys_OnKeyDownEvent(int32_t symbol, uint16_t character);
void Keys_OnKeyUpEvent(int32_t symbol);
void Keys_CharacterDown(uint32_t unicode);
void Keys_CharacterUp(uint32_t unicode);
void Keys_KeyDown(uint32_t keyCode);
void Keys_KeyUp(uint32_t keyCode);
bool Keys_IsHeld(uint32_t keyCode);

// Program thread: 0, 1 or 2 bytes (a zero byte and a scan code); never waits beyond one yield.
std::string Keys_ReadKey();
