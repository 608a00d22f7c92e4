// The board's constant tables: the units, their keys and the map rows.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "board/private/board_state.h"

// One unit of the board, in drawing order (unit 1 first).
struct BoardUnit {
  uint32_t noticeLine;
  uint32_t markerLine;
  std::string_view noticeText;  // the unit's label and " HERE"
  int32_t noticeRow;
  float startRow;
  float startColumn;
};
extern const std::array<BoardUnit, kUnitCount> kBoardUnits;

// The unit keys in the order the key table tests them, with the unit each one parks.
struct UnitKey {
  uint32_t lineNumber;
  std::string_view key;
  int unit;  // 1 to 10
};
extern const std::array<UnitKey, kUnitCount> kUnitKeys;

// Map rows 3 to 27, each drawn from column 1 by its own line.
struct MapRow {
  uint32_t lineNumber;
  std::string_view text;
};
extern const std::array<MapRow, 25> kMapRows;
