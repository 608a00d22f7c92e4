// The board's statements: the check that follows each one, and the output steps they are made of.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/statement_check.h"

// Runs one statement of the board, then tests eventPending and, when set, runs the statement
// check with the statement's line number. A body that yields a value is the condition of an
// IF statement: the check comes after its evaluation, before the dependent statements.
template <class Body>
inline auto Statement(uint32_t lineNumber, Body&& body) {
  if constexpr (std::is_void_v<std::invoke_result_t<Body>>) {
    body();
    Statement_Finish(lineNumber);
  } else {
    auto result = body();
    Statement_Finish(lineNumber);
    return result;
  }
}

// The four colours of the board; the background is always 0.
constexpr uint32_t kColorWhite = 15;  // map, legends, clock, speed, call board, prompts
constexpr uint32_t kColorBlack = 0;   // blanks the cursor cell
constexpr uint32_t kColorGreen = 2;   // units
constexpr uint32_t kColorRed = 4;     // cursor mark

// Places the text cursor at a board position, each number rounded to the nearest whole number
// (halves to even), the row first. Off the grid, error 5 is raised and nothing moves.
void Board_Place(float row, float column);
// Places the text cursor on a row, keeping its column.
void Board_PlaceRow(int32_t row);
// Sets the foreground colour of later prints.
void Board_SetColor(uint32_t color);

// One item of a print statement: fitted to the rest of the row, then printed without line end.
void Board_PrintItem(std::string_view text);
// The line break that ends a print statement.
void Board_EndLine();
// A print statement of one text followed by a line break.
void Board_PrintLine(std::string_view text);
// The print item of a number: its text form followed by one space.
std::string Board_NumberItem(float value);
