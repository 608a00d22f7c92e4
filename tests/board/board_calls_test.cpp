// The call branches driven headless: a new call typed into a slot, an erasure, and a stop that
// arrives while a prompt waits.
#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "board_fixture.h"

namespace {

using namespace std::chrono_literals;

// Types keys from a thread of its own while the board waits at its prompts, as the main thread
// would: pauses where the text holds a '~', waits while the queue is full. Then, if given a
// condition, waits for it and stops the program as the window's close box does.
// The key that opens the branch is pressed before the pass, so that the pass surely reads it.
class KeyFeeder {
 public:
  explicit KeyFeeder(std::string keys, std::function<bool()> stopWhen = nullptr)
      : thread([keys = std::move(keys), stopWhen = std::move(stopWhen)] {
          for (const char key : keys) {
            if (key == '~') {
              std::this_thread::sleep_for(100ms);
              continue;
            }
            const auto code = static_cast<uint8_t>(key);
            while (!keyQueue.Push(code, code == kEnterCharacter ? kEnterScan : 0)) std::this_thread::sleep_for(1ms);
          }
          if (!stopWhen) return;
          const auto deadline = std::chrono::steady_clock::now() + 10s;
          while (!stopWhen() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(5ms);
          stopRequested.store(1);
          eventPending.store(1);
        }) {}
  ~KeyFeeder() { thread.join(); }

 private:
  std::thread thread;
};

using BoardCalls = BoardTest;

bool ScreenIsBlank() {
  for (int rowNumber = 1; rowNumber <= expected::kRows; ++rowNumber) {
    if (RowText(*writePage, rowNumber) != std::string(expected::kColumns, ' ')) return false;
  }
  return true;
}

TEST_F(BoardCalls, NewCallFillsOnlyTheSlotTyped) {
  press("K2\rP2\rT2\rU2\r");
  passes(1);
  EXPECT_EQ(board.newCallSlot, 2.0f);
  EXPECT_EQ(board.slotPlace[1], "P2");
  EXPECT_EQ(board.slotType[1], "T2");
  EXPECT_EQ(board.slotUnits[1], "U2");
  for (const int slot : {0, 2}) {
    EXPECT_EQ(board.slotPlace[slot], "");
    EXPECT_EQ(board.slotType[slot], "");
    EXPECT_EQ(board.slotUnits[slot], "");
  }
  EXPECT_TRUE(ScreenIsBlank());  // the branch ends by clearing the screen

  passes(1);
  EXPECT_EQ(cells(19, 66, 15), "PLACE-P2       ");
  EXPECT_EQ(cells(20, 66, 15), "TYPE -T2       ");
  EXPECT_EQ(cells(21, 66, 15), "UNITS-U2_ _ _ _");
  EXPECT_EQ(cells(14, 66, 15), "PLACE-         ");
  EXPECT_EQ(cells(26, 66, 15), "UNITS-_ _ _ _ _");
  // Beyond the map texts and below them nothing is drawn on the cleared screen.
  EXPECT_EQ(cells(12, 47, 34), std::string(34, ' '));
  for (const int rowNumber : {28, 29, 30}) EXPECT_EQ(row(rowNumber), std::string(80, ' '));
}

TEST_F(BoardCalls, NewCallIntoAFullSlotReplacesAllThreeTexts) {
  board.slotPlace[0] = "OLD PLACE";
  board.slotType[0] = "OLD TYPE";
  board.slotUnits[0] = "OLD UNITS";
  press("K1\rAB\rCD\rEF\r");
  passes(2);
  EXPECT_EQ(board.slotPlace[0], "AB");
  EXPECT_EQ(board.slotType[0], "CD");
  EXPECT_EQ(board.slotUnits[0], "EF");
  EXPECT_EQ(cells(14, 72, 9), "AB       ");
  EXPECT_EQ(cells(16, 72, 9), "EF_ _ _ _");
}

// Any other slot number reads no further line: the keys after it stay in the queue.
TEST_F(BoardCalls, NewCallForAnotherSlotNumberChangesNothing) {
  for (const std::string slotNumber : {"5", "0", "4", "-1", "0.5", ""}) {
    SCOPED_TRACE("slot " + slotNumber);
    resetBoard();
    board.slotPlace[2] = "KEPT";
    press("K" + slotNumber + "\r");
    press("X\r");
    passes(1);
    EXPECT_EQ(keyQueue.Waiting(), 2);
    EXPECT_EQ(board.slotPlace[2], "KEPT");
    EXPECT_TRUE(ScreenIsBlank());
  }
}

TEST_F(BoardCalls, EraseEmptiesTheSlotAndTheNextPassShowsTheBareLabels) {
  for (int slot = 0; slot < 3; ++slot) {
    board.slotPlace[slot] = "PLACE" + std::to_string(slot + 1);
    board.slotType[slot] = "TYPE" + std::to_string(slot + 1);
    board.slotUnits[slot] = "UNITS" + std::to_string(slot + 1);
  }
  passes(1);
  EXPECT_EQ(cells(24, 72, 6), "PLACE3");
  press("L3\r");
  passes(1);
  EXPECT_EQ(board.eraseSlot, 3.0f);
  EXPECT_EQ(board.slotPlace[2], "");
  EXPECT_EQ(board.slotType[2], "");
  EXPECT_EQ(board.slotUnits[2], "");
  EXPECT_EQ(board.slotPlace[1], "PLACE2");
  EXPECT_EQ(board.slotUnits[0], "UNITS1");
  EXPECT_TRUE(ScreenIsBlank());

  passes(1);
  EXPECT_EQ(cells(24, 66, 15), "PLACE-         ");
  EXPECT_EQ(cells(25, 66, 15), "TYPE -         ");
  EXPECT_EQ(cells(26, 66, 15), "UNITS-_ _ _ _ _");
  EXPECT_EQ(cells(19, 66, 15), "PLACE-PLACE2   ");
}

TEST_F(BoardCalls, EraseOfAnotherSlotNumberChangesNothing) {
  for (const std::string slotNumber : {"0", "4", "2.5"}) {
    SCOPED_TRACE("slot " + slotNumber);
    resetBoard();
    for (int slot = 0; slot < 3; ++slot) board.slotType[slot] = "T";
    press("L" + slotNumber + "\r");
    passes(1);
    for (int slot = 0; slot < 3; ++slot) EXPECT_EQ(board.slotType[slot], "T");
    EXPECT_TRUE(ScreenIsBlank());
  }
}

// A branch leaves its pass before line 116: with the cursor off the grid only line 64 reports.
TEST_F(BoardCalls, BranchPassDrawsNoCursorMark) {
  for (const char* keys : {"K5\r", "L5\r"}) {
    SCOPED_TRACE(keys);
    resetBoard();
    board.cursorRow = 31;
    press(keys);
    passes(1);
    ASSERT_EQ(shownQuestions.size(), 1u);
    EXPECT_EQ(shownQuestions[0].text, IllegalCallAt(64));
  }
}

TEST_F(BoardCalls, ClockStandsStillWhileAPromptWaits) {
  board.passCount = 3;
  board.minutes = 4;
  {
    press("K");
    KeyFeeder feeder("~3\r~LONG PLACE NAME~\r~~TYPE\rUNITS\r");
    passes(1);
  }
  EXPECT_EQ(board.passCount, 4.0f);
  EXPECT_EQ(board.minutes, 4.0f);
  EXPECT_EQ(board.slotPlace[2], "LONG PLACE NAME");
  passes(1);
  EXPECT_EQ(cells(1, 28, 17), expected::ClockField(1, 0, 5));
  // Too long for columns 72 to 80: drawn from column 1 of the next row.
  EXPECT_EQ(cells(25, 1, 15), "LONG PLACE NAME");
}

// A stop while a prompt waits ends the program when the line input returns: the prompts stay on
// the screen, which is not cleared, and no further statement runs.
TEST_F(BoardCalls, StopDuringAPromptEndsTheProgramAtOnce) {
  {
    press("K2\rAB\rCD\r");
    // The prompt's pixels are shared race-free; nothing else of the screen changes meanwhile.
    KeyFeeder feeder("", [] { return RowText(*writePage, 22).starts_with("UNITS-? "); });
    EXPECT_THROW(passes(1), ProgramThreadEnd);
  }
  EXPECT_EQ(threadsDone.load() & kProgramThreadDone, kProgramThreadDone);
  EXPECT_EQ(cells(19, 1, 13), "CALL 1,2,3? 2");
  EXPECT_EQ(cells(20, 1, 10), "PLACE-? AB");
  EXPECT_EQ(cells(21, 1, 9), "TYPE-? CD");
  EXPECT_EQ(cells(22, 1, 8), "UNITS-? ");
  EXPECT_EQ(cell(19, 1).foreColor, expected::kWhite);
  EXPECT_EQ(cells(3, 1, 10), std::string(expected::kMapRows[0].text.substr(0, 10)));
  EXPECT_EQ(board.slotPlace[1], "AB");
  EXPECT_EQ(board.slotType[1], "CD");
}

}  // namespace
