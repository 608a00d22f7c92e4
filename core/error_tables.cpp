// The fixed tables of error messages: the report's message table and the critical table.
#include "core/private/error_tables.h"

#include <algorithm>
#include <array>

namespace {

// Turns an error number into the words shown for it, through two lookups that share no changing
// state. ErrorTable_Message bisects a constant table sorted by number, while ErrorTable_Critical
// picks fixed numbers in a switch and then tests one range. No number belongs to both: 258 has a
// message row, while its neighbours 256, 257, 259 and 260 are critical. A critical number passed
// to the message lookup therefore gives the fallback text.
struct MessageRow {
  int32_t number;
  const char* message;
};

// Sorted by number.
constexpr std::array<MessageRow, 55> kMessageTable{{
    {1, "NEXT without FOR"},
    {2, "Syntax error"},
    {3, "RETURN without GOSUB"},
    {4, "Out of DATA"},
    {5, "Illegal function call"},
    {6, "Overflow"},
    {7, "Out of memory"},
    {8, "Label not defined"},
    {9, "Subscript out of range"},
    {10, "Duplicate definition"},
    {11, "Division by zero"},
    {12, "Illegal in direct mode"},
    {13, "Type mismatch"},
    {14, "Out of string space"},
    {16, "String formula too complex"},
    {17, "Cannot continue"},
    {18, "Function not defined"},
    {19, "No RESUME"},
    {20, "RESUME without error"},
    {24, "Device timeout"},
    {25, "Device fault"},
    {26, "FOR without NEXT"},
    {27, "Out of paper"},
    {29, "WHILE without WEND"},
    {30, "WEND without WHILE"},
    {33, "Duplicate label"},
    {35, "Subprogram not defined"},
    {37, "Argument-count mismatch"},
    {38, "Array not defined"},
    {40, "Variable required"},
    {50, "FIELD overflow"},
    {51, "Internal error"},
    {52, "Bad file name or number"},
    {53, "File not found"},
    {54, "Bad file mode"},
    {55, "File already open"},
    {56, "FIELD statement active"},
    {57, "Device I/O error"},
    {58, "File already exists"},
    {59, "Bad record length"},
    {61, "Disk full"},
    {62, "Input past end of file"},
    {63, "Bad record number"},
    {64, "Bad file name"},
    {67, "Too many files"},
    {68, "Device unavailable"},
    {69, "Communication-buffer overflow"},
    {70, "Permission denied"},
    {71, "Disk not ready"},
    {72, "Disk-media error"},
    {73, "Feature unavailable"},
    {74, "Rename across disks"},
    {75, "Path/File access error"},
    {76, "Path not found"},
    {258, "Invalid handle"},
}};

// The comparison of neighbours is strict, so a duplicate number fails the build just as a row out
// of order does.
constexpr bool IsSortedByNumber() {
  for (size_t i = 1; i < kMessageTable.size(); ++i)
    if (kMessageTable[i - 1].number >= kMessageTable[i].number) return false;
  return true;
}
static_assert(IsSortedByNumber(), "the lookup searches the message table by bisection");

constexpr const char* kCriticalCaption = "Critical Error";
constexpr const char* kOutOfMemory = "Out of memory";
// Numbers from 502 to 517 are out-of-memory errors of different facilities; each names its
// facility by the caption's number.
constexpr int32_t kFirstNumberedMemoryError = 502;
constexpr int32_t kLastNumberedMemoryError = 517;

}  // namespace

// The result points to a string literal, so it stays valid for the whole run and must not be
// freed.
const char* ErrorTable_Message(int32_t number) {
  // Finds the first row whose number is not below the one sought, which need not be an equal one:
  // 15 has no row and lands on 16.
  const auto row = std::lower_bound(kMessageTable.begin(), kMessageTable.end(), number,
                                    [](const MessageRow& r, int32_t n) { return r.number < n; });
  // The end test comes first because a number above 258, such as 300, leaves no row to read.
  if (row == kMessageTable.end() || row->number != number) return "Unprintable error";
  return row->message;
}

std::optional<CriticalError> ErrorTable_Critical(int32_t number) {
  switch (number) {
    case 256: return CriticalError{"Out of stack space", kCriticalCaption};
    // This caption has a fixed #1; the range below continues from #2.
    case 257: return CriticalError{kOutOfMemory, "Critical Error #1"};
    case 259: return CriticalError{"Cannot find dynamic library file", kCriticalCaption};
    case 260: return CriticalError{"Sub/Function does not exist in dynamic library", kCriticalCaption};
    default: break;
  }
  // Both ends are included: 502 gives "Critical Error #2" and 517 gives "Critical Error #17".
  if (number >= kFirstNumberedMemoryError && number <= kLastNumberedMemoryError)
    return CriticalError{kOutOfMemory, std::string(kCriticalCaption) + " #" + std::to_string(number - 500)};
  return std::nullopt;
}
