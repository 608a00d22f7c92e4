// The board's constant tables: the units, their keys and the map rows.
#include "board/private/board_tables.h"

// Units 1 to 10 with the lines of their notice and marker.
// clang-format off
const std::array<BoardUnit, kUnitCount> kBoardUnits{{
    {76, 77, "222 HERE", 18, 12, 34},
    {78, 79, "222T1 HERE", 19, 12, 34},
    {80, 81, "222T2 HERE", 20, 12, 34},
    {82, 83, "222T3 HERE", 21, 12, 34},
    {84, 85, "222A HERE", 22, 12, 34},
    {86, 87, "220R HERE", 23, 12, 34},
    {88, 89, "220S HERE", 24, 12, 34},
    {90, 91, "101 HERE", 25, 23, 59},
    {92, 93, "101T1 HERE", 26, 23, 59},
    {94, 95, "101A HERE", 27, 23, 59},
}};
// clang-format on

// The keys are in letter order; the units are not.
// clang-format off
const std::array<UnitKey, kUnitCount> kUnitKeys{{
    {104, "A", 8},
    {105, "B", 10},
    {106, "C", 9},
    {107, "D", 1},
    {108, "E", 2},
    {109, "F", 3},
    {110, "G", 4},
    {111, "H", 5},
    {112, "I", 7},
    {113, "J", 6},
}};
// clang-format on

// Every row is printed from column 1; rows of 80 characters end exactly at the right edge.
// clang-format off
const std::array<MapRow, 25> kMapRows{{
    {39, "|    ||       |___   2)DOWN 6)RIGHT K)NEW    C=101T1 C=PARK         N=BIKE SHOP"},  // row 3
    {40, "|    ||       ||D|   3)SLOW 8)UP    L)ERASE  D=222   D=TRAIN DEPOT  O=GAS"},  // row 4
    {41, "| A  ||   B   ||_|   4)LEFT 9)FAST           E=222T1 E=FIRE DEPT.   P=HOUSE"},  // row 5
    {42, "|    ||       |      ___ ______              F=222T2 F=CAR WASH     Q=MAYOR"},  // row 6
    {43, "|    ||       |      |E| |F||G|              G=222T3 G=CONSTRUCTION R=VASK HOUSE"},  // row 7
    {44, "|    ||       |      |_| |_||_|      | |  ___ H=222A H=HOSPITAL     S=POLICE"},  // row 8
    {45, "|    ||_______|                      @ @  |L| I=220S I=BANK         T=APARTMENTS"},  // row 9
    {46, "|      ||  C  |      ___ ______ ___  | |  |_| J=220R J=CONSTRUCTION U=MALL"},  // row 10
    {47, "|______||_____|      |H| |I||J| |K|  | |             K=POLICE       V=MILITARY"},  // row 11
    {48, "                     |_| |_||_| |_|  | |  ____"},  // row 12
    {49, "                                    / /|  |  |                      CALL 1   "},  // row 13
    {50, "      -----------@------@------@---- / |  |M |                   PLACE-"},  // row 14
    {51, "     / ---------------------@--------- |  |__|                   TYPE -"},  // row 15
    {52, "    / /                               \\ \\                ___ ___ UNITS-_ _ _ _ _"},  // row 16
    {53, "     /                   ___ ___       \\ \\               |T| |U|"},  // row 17
    {54, "                         |N| |O|        \\ \\              |_| |_|    CALL 2"},  // row 18
    {55, "                       _     |_|         \\ \\                     PLACE-"},  // row 19
    {56, "                      P| * *              @ \\                    TYPE -"},  // row 20
    {57, "                                           \\ \\           ___     UNITS-_ _ _ _ _"},  // row 21
    {58, "                       ___ ___              \\ \\          |S|"},  // row 22
    {59, "                       |Q| |R|               \\ \\         |_|        CALL 3"},  // row 23
    {60, "                       |_| |_|                \\ \\                PLACE-"},  // row 24
    {61, "                                               @ -----------@-   TYPE -"},  // row 25
    {62, "                            _____V              --------------   UNITS-_ _ _ _ _"},  // row 26
    {63, "                          "},  // row 27: 26 spaces
}};
// clang-format on
