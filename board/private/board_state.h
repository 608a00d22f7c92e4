// BoardState, and the board program split into its start-up and one pass of its main cycle.
#pragma once

#include <array>
#include <string>

constexpr int kUnitCount = 10;
constexpr int kSlotCount = 3;

// The board's variables. Numbers are single precision and start at 0, texts start empty; every
// comparison on them is an exact equality test. Arrays are indexed from 0: unit n at n - 1,
// call slot n at n - 1.
struct BoardState {
  float hour = 0;
  float tenMinutes = 0;
  float minutes = 0;
  float cursorRow = 0;
  float cursorColumn = 0;
  float speed = 0;
  std::array<float, kUnitCount> unitRow{};
  std::array<float, kUnitCount> unitColumn{};
  float newCallSlot = 0;
  std::array<std::string, kSlotCount> slotPlace;
  std::array<std::string, kSlotCount> slotType;
  std::array<std::string, kSlotCount> slotUnits;
  float eraseSlot = 0;
  float passCount = 0;  // passes since the clock last advanced one minute
  std::string lastKey;  // what the key read returned in the current pass
};

// Lines 1 to 4: seeds the random generator, selects screen mode 12, sets the clock, the cursor,
// the speed and the units to their start values.
void Board_StartUp(BoardState& board);

// One pass from the cycle start (line 26): the clock, the whole board, one key read and its
// effect, the cursor mark (lines 27 to 117). On "K" or "L" the pass runs that call branch instead
// of lines 116 and 117 and returns when the branch is done. Never returns once the program is
// stopped: Program_End unwinds the thread.
void Board_Pass(BoardState& board);
