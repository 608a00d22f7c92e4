// The board's screen as the tests expect it, built from texts typed here apart from the board's
// own tables, so that a wrong character in either shows as a difference.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace expected {

constexpr int kRows = 30;
constexpr int kColumns = 80;

constexpr uint8_t kWhite = 15;
constexpr uint8_t kGreen = 2;
constexpr uint8_t kRed = 4;

// One text cell: a character and the colour it is drawn in. A space looks the same in every colour.
struct Cell {
  char character = ' ';
  uint8_t color = 0;
};

class Screen {
 public:
  // Writes a text from (row, column) to the right, without wrapping.
  void put(int row, int column, std::string_view text, uint8_t color) {
    if (row < 1 || row > kRows || column < 1 || column - 1 + static_cast<int>(text.size()) > kColumns)
      throw std::out_of_range("expected text leaves the grid");
    for (size_t index = 0; index < text.size(); ++index) {
      cells[Index(row, column + static_cast<int>(index))] = Cell{text[index], color};
    }
  }
  const Cell& at(int row, int column) const { return cells[Index(row, column)]; }
  std::string rowText(int row) const {
    std::string text;
    for (int column = 1; column <= kColumns; ++column) text += at(row, column).character;
    return text;
  }

 private:
  static size_t Index(int row, int column) { return static_cast<size_t>((row - 1) * kColumns + column - 1); }
  std::array<Cell, kRows * kColumns> cells{};
};

// Map rows 3 to 27 with the length each must have.
struct MapRow {
  int row;
  size_t length;
  std::string_view text;
};
inline constexpr MapRow kMapRows[] = {
    {3, 79, R"(|    ||       |___   2)DOWN 6)RIGHT K)NEW    C=101T1 C=PARK         N=BIKE SHOP)"},
    {4, 73, R"(|    ||       ||D|   3)SLOW 8)UP    L)ERASE  D=222   D=TRAIN DEPOT  O=GAS)"},
    {5, 75, R"(| A  ||   B   ||_|   4)LEFT 9)FAST           E=222T1 E=FIRE DEPT.   P=HOUSE)"},
    {6, 75, R"(|    ||       |      ___ ______              F=222T2 F=CAR WASH     Q=MAYOR)"},
    {7, 80, R"(|    ||       |      |E| |F||G|              G=222T3 G=CONSTRUCTION R=VASK HOUSE)"},
    {8, 76, R"(|    ||       |      |_| |_||_|      | |  ___ H=222A H=HOSPITAL     S=POLICE)"},
    {9, 80, R"(|    ||_______|                      @ @  |L| I=220S I=BANK         T=APARTMENTS)"},
    {10, 74, R"(|      ||  C  |      ___ ______ ___  | |  |_| J=220R J=CONSTRUCTION U=MALL)"},
    {11, 78, R"(|______||_____|      |H| |I||J| |K|  | |             K=POLICE       V=MILITARY)"},
    {12, 46, R"(                     |_| |_||_| |_|  | |  ____)"},
    {13, 77, R"(                                    / /|  |  |                      CALL 1   )"},
    {14, 71, R"(      -----------@------@------@---- / |  |M |                   PLACE-)"},
    {15, 71, R"(     / ---------------------@--------- |  |__|                   TYPE -)"},
    {16, 80, R"(    / /                               \ \                ___ ___ UNITS-_ _ _ _ _)"},
    {17, 64, R"(     /                   ___ ___       \ \               |T| |U|)"},
    {18, 74, R"(                         |N| |O|        \ \              |_| |_|    CALL 2)"},
    {19, 71, R"(                       _     |_|         \ \                     PLACE-)"},
    {20, 71, R"(                      P| * *              @ \                    TYPE -)"},
    {21, 80, R"(                                           \ \           ___     UNITS-_ _ _ _ _)"},
    {22, 60, R"(                       ___ ___              \ \          |S|)"},
    {23, 74, R"(                       |Q| |R|               \ \         |_|        CALL 3)"},
    {24, 71, R"(                       |_| |_|                \ \                PLACE-)"},
    {25, 71, R"(                                               @ -----------@-   TYPE -)"},
    {26, 80, R"(                            _____V              --------------   UNITS-_ _ _ _ _)"},
    {27, 26, "                          "},
};

// The clock field as a pass prints it: each number is its text form (a leading space) and one space.
inline std::string ClockField(int hour, int tenMinutes, int minutes) {
  return "CLOCK - " + std::to_string(hour) + " : " + std::to_string(tenMinutes) + "  " + std::to_string(minutes) + " ";
}

// The speed field; a negative speed shows its sign where a positive one has its space.
inline std::string SpeedField(int speed) {
  return std::string("SPEED -") + (speed < 0 ? "-" : " ") + std::to_string(speed < 0 ? -speed : speed) + " ";
}

// Everything a pass draws in white: top rows, legends, clock, speed, map.
inline Screen BoardScreen(int hour, int tenMinutes, int minutes, int speed) {
  Screen screen;
  screen.put(1, 1, "_______________         ", kWhite);
  screen.put(1, 46, "A=101   A=AIRPORT      L=DOCK ", kWhite);
  screen.put(2, 1, "|    ||       |         ", kWhite);
  screen.put(2, 46, "B=101A  B=PARKING      M=NAVY", kWhite);
  screen.put(1, 28, ClockField(hour, tenMinutes, minutes), kWhite);
  screen.put(2, 28, SpeedField(speed), kWhite);
  for (const MapRow& mapRow : kMapRows) screen.put(mapRow.row, 1, mapRow.text, kWhite);
  return screen;
}

// The units' notices, rows 18 to 27, in unit order.
inline constexpr std::string_view kNotices[] = {"222 HERE",  "222T1 HERE", "222T2 HERE", "222T3 HERE", "222A HERE",
                                                "220R HERE", "220S HERE",  "101 HERE",   "101T1 HERE", "101A HERE"};
constexpr int kFirstNoticeRow = 18;

// The first pass after start: units 1 to 7 under the red cursor at row 12, column 34, their
// notices in green, units 8 to 10 at row 23, column 59.
inline Screen FirstPassScreen() {
  Screen screen = BoardScreen(1, 0, 0, 1);
  for (int unit = 1; unit <= 7; ++unit) screen.put(kFirstNoticeRow + unit - 1, 1, kNotices[unit - 1], kGreen);
  screen.put(23, 59, "+", kGreen);
  screen.put(12, 34, "O", kRed);
  return screen;
}

}  // namespace expected
