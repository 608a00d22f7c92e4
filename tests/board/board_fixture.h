// The board driven headless: a fresh runtime, the board after its start-up, keys fed into
// KeyQueue, error reports recorded and answered Yes, and the screen read back cell by cell.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "board/private/board_state.h"
#include "core/shared_words.h"
#include "core/statement_check.h"
#include "input/private/key_queue.h"
#include "support/dialog_boxes.h"
#include "support/expected_screen.h"
#include "support/runtime_reset.h"
#include "support/screen_cells.h"

// The report text for error 5 at a statement line.
inline std::string IllegalCallAt(int lineNumber) {
  return "Line:" + std::to_string(lineNumber) + "\nIllegal function call\nContinue?";
}

constexpr uint8_t kEnterCharacter = 13;
constexpr uint8_t kEnterScan = 0x1C;

class BoardTest : public ::testing::Test {
 protected:
  void SetUp() override { resetBoard(); }
  void TearDown() override { TestRuntime_Reset(); }

  // A fresh runtime and the board right after its start-up, no report recorded; every report is
  // answered Yes.
  void resetBoard() {
    TestRuntime_Reset();
    board = BoardState{};
    Board_StartUp(board);
  }

  void passes(int count) {
    for (int pass = 0; pass < count; ++pass) Board_Pass(board);
  }
  // Queues each character as a key with a character code; "\r" is the Enter key.
  void press(std::string_view characters) {
    for (const char character : characters) {
      const auto code = static_cast<uint8_t>(character);
      ASSERT_TRUE(keyQueue.Push(code, code == kEnterCharacter ? kEnterScan : 0)) << "key queue full";
    }
  }
  // A key without a character: a zero byte and its scan code.
  void pressExtended(uint8_t scan) { ASSERT_TRUE(keyQueue.Push(0, scan)); }

  Cell cell(int row, int column) const { return CellAt(*writePage, row, column); }
  std::string row(int rowNumber) const { return RowText(*writePage, rowNumber); }
  std::string cells(int rowNumber, int column, size_t count) const {
    return row(rowNumber).substr(static_cast<size_t>(column - 1), count);
  }

  BoardState board;
};

// Compares every cell of the screen with the expected one: the character, and for a character
// other than a space its colour on background 0. Returns a line per difference.
inline std::vector<std::string> ScreenDifferences(const expected::Screen& want) {
  std::vector<std::string> differences;
  for (int row = 1; row <= expected::kRows; ++row) {
    for (int column = 1; column <= expected::kColumns; ++column) {
      const expected::Cell& expectedCell = want.at(row, column);
      const Cell actual = CellAt(*writePage, row, column);
      const bool same = expectedCell.character == ' '
                            ? actual.blank && actual.backColor == 0
                            : actual.recognised && !actual.blank && actual.character == expectedCell.character &&
                                  actual.foreColor == expectedCell.color && actual.backColor == 0;
      if (!same) {
        differences.push_back("row " + std::to_string(row) + " column " + std::to_string(column) + ": want '" +
                              std::string(1, expectedCell.character) + "' in " + std::to_string(expectedCell.color) +
                              ", have '" + std::string(1, static_cast<char>(actual.character)) + "' in " +
                              std::to_string(actual.foreColor) + (actual.blank ? " (blank)" : ""));
      }
    }
  }
  return differences;
}
