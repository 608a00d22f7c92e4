// The board's output steps: placement from its numbers, colour, and print statements.
#include <algorithm>
#include <cmath>
#include <limits>

#include "board/private/board_statement.h"
#include "screen/screen_mode.h"
#include "screen/text_output.h"

namespace {

// Rounds half to even in the default rounding mode. A value beyond the 32-bit range is held at
// its end, which is off the grid as well, so the placement still fails instead of wrapping.
int32_t WholeNumber(float value) {
  const double rounded = std::nearbyint(static_cast<double>(value));
  constexpr double kLowest = std::numeric_limits<int32_t>::min();
  constexpr double kHighest = std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(std::clamp(rounded, kLowest, kHighest));
}

}  // namespace

void Board_Place(float row, float column) {
  Screen_Locate(WholeNumber(row), WholeNumber(column), 0, 0, 0, kArgFirst | kArgSecond);
}

void Board_PlaceRow(int32_t row) { Screen_Locate(row, 0, 0, 0, 0, kArgFirst); }

void Board_SetColor(uint32_t color) { Screen_SetColor(color, 0, 0, kArgFirst); }

// The board runs the calls of a print statement only while no error is pending; the fit step
// has no guard of its own.
void Board_PrintItem(std::string_view text) {
  if (Statement_ErrorPending()) return;
  Text_FitToLine(text);
  Text_Print(text, 0);
}

void Board_EndLine() {
  if (Statement_ErrorPending()) return;
  Text_Print("", 1);
}

void Board_PrintLine(std::string_view text) {
  Board_PrintItem(text);
  Board_EndLine();
}

std::string Board_NumberItem(float value) { return Text_FromSingle(value) + " "; }
