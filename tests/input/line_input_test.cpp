// Input_Line around the editing: the cursor block, the stop, the display hand-off, what it restores.
#include <string>
#include <thread>

#include "input/line_input_fixture.h"

namespace {

// The block over an empty cell is the cell in foreColor; over a character it is that character
// with ink and paper exchanged.
bool ShowsBlockOverBlank(const ScreenImage& page, int row, int column) {
  const Cell cell = CellAt(page, row, column);
  return cell.blank && cell.backColor == 15;
}
bool ShowsBlockOver(const ScreenImage& page, int row, int column, char character) {
  const Cell cell = CellAt(page, row, column);
  return !cell.blank && cell.character == static_cast<uint8_t>(character) && cell.foreColor == 0 &&
         cell.backColor == 15;
}
bool ShowsPlain(const ScreenImage& page, int row, int column, char character) {
  const Cell cell = CellAt(page, row, column);
  if (character == ' ') return cell.blank && cell.backColor == 0;
  return cell.character == static_cast<uint8_t>(character) && cell.foreColor == 15 && cell.backColor == 0;
}

TEST_F(LineInputTest, CursorBlockFollowsTheEchoAndIsErasedAtTheEnd) {
  UseTextVariable();
  const ScreenImage& page = *writePage;
  bool blockAtStart = false;
  bool blockMoved = false;
  std::thread mainThread([&] {
    blockAtStart = EventuallyTrue([&] { return ShowsBlockOverBlank(page, kPromptRow, 3); });
    keyQueue.Push('a', 0x1E);
    blockMoved = EventuallyTrue(
        [&] { return ShowsBlockOverBlank(page, kPromptRow, 4) && ShowsPlain(page, kPromptRow, 3, 'a'); });
    keyQueue.Push(13, 0x1C);
  });
  Input_Line(1, 1);
  mainThread.join();
  EXPECT_TRUE(blockAtStart);
  EXPECT_TRUE(blockMoved);
  EXPECT_TRUE(ShowsPlain(page, kPromptRow, 4, ' '));
  EXPECT_EQ(text, "a");
  ExpectScreenShowsEcho("a");
}

TEST_F(LineInputTest, CursorBlockCoversTheLastCharacterWhileTheEchoIsHeldAtColumn80) {
  UseTextVariable();
  const ScreenImage& page = *writePage;
  bool blockOnLastCharacter = false;
  std::thread mainThread([&] {
    for (int i = 0; i < 77; ++i) {
      while (!keyQueue.Push('x', 0x2D)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    while (!keyQueue.Push('z', 0x2C)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    blockOnLastCharacter = EventuallyTrue([&] { return ShowsBlockOver(page, kPromptRow, 80, 'z'); });
    keyQueue.Push(13, 0x1C);
  });
  Input_Line(1, 1);
  mainThread.join();
  EXPECT_TRUE(blockOnLastCharacter);
  EXPECT_TRUE(ShowsPlain(page, kPromptRow, 80, 'z'));
  ExpectScreenShowsEcho(std::string(77, 'x') + "z");
}

TEST_F(LineInputTest, StopWhileWaitingReturnsAtOnceWithTheValueSoFar) {
  UseNumberVariable();
  ScreenImage other;
  readPage = &other;
  const ScreenImage& page = *writePage;
  std::thread mainThread([&] {
    keyQueue.Push('4', 0x05);
    // The block one cell on: the 4 has been checked and stored, and the editor waits again.
    EventuallyTrue([&] { return ShowsBlockOverBlank(page, kPromptRow, 4); });
    stopRequested.store(1);
    eventPending.store(1);
  });
  autoDisplay.store(0);
  Input_Line(1, 1);
  mainThread.join();
  EXPECT_EQ(number, 4.0f);
  // Nothing is restored: the caller ends the program at once.
  EXPECT_EQ(autoDisplay.load(), 1);
  EXPECT_EQ(readPage, writePage);
  EXPECT_TRUE(ShowsBlockOverBlank(page, kPromptRow, 4));
  for (int imageNumber = 1; imageNumber <= 16; ++imageNumber) Image_Release(imageNumber);
  eventPending.store(0);
}

TEST_F(LineInputTest, PendingErrorLeavesTheVariablesAndTheKeys) {
  UseNumberVariable();
  keyQueue.Push('7', 0x08);
  pendingError.store(5);
  Input_Line(1, 1);
  EXPECT_EQ(number, -1.0f);
  EXPECT_EQ(keyQueue.Waiting(), 1);
  pendingError.store(0);
}

TEST_F(LineInputTest, RestoresTheReadPageTheCursorFlagAndReleasesItsCopies) {
  UseTextVariable();
  ScreenImage other;
  readPage = &other;
  writePage->cursorVisible = 0;
  const ScreenImage& page = *writePage;
  std::thread mainThread([&] {
    EventuallyTrue([&] { return ShowsBlockOverBlank(page, kPromptRow, 3); });
    keyQueue.Push(13, 0x1C);
  });
  Input_Line(1, 0);
  mainThread.join();
  EXPECT_EQ(readPage, &other);
  EXPECT_EQ(writePage->cursorVisible, 0);
  EXPECT_TRUE(OnlyScreenPagesRemain());
  // Without a line end the cursor stays after the typed text.
  EXPECT_EQ(writePage->textRow, kPromptRow);
  EXPECT_EQ(writePage->textColumn, 3);
  EXPECT_EQ(text, "");
  readPage = writePage;
}

// With the automatic presentation off, the finished line is handed to the display once more:
// autoDisplay becomes -1 until the display answers 0.
TEST_F(LineInputTest, HandsTheFinishedLineToTheDisplayWhenItWasOff) {
  UseTextVariable();
  autoDisplay.store(0);
  bool onDuringInput = false;
  bool handedOver = false;
  std::thread mainThread([&] {
    onDuringInput = EventuallyTrue([] { return autoDisplay.load() == 1; });
    keyQueue.Push('q', 0x10);
    keyQueue.Push(13, 0x1C);
    handedOver = EventuallyTrue([] { return autoDisplay.load() == -1; });
    autoDisplay.store(0);  // as the display does at the end of its presentation
  });
  Input_Line(1, 1);
  mainThread.join();
  EXPECT_TRUE(onDuringInput);
  EXPECT_TRUE(handedOver);
  EXPECT_EQ(autoDisplay.load(), 0);
  EXPECT_EQ(text, "q");
}

TEST_F(LineInputTest, LeavesTheAutomaticPresentationOnWithoutWaiting) {
  UseTextVariable();
  TypeLine(Typed("ok"));
  EXPECT_EQ(autoDisplay.load(), 1);
  EXPECT_EQ(text, "ok");
}

TEST_F(LineInputTest, KeysTypedAheadAreTakenInOrder) {
  UseTextVariable();
  for (const char c : std::string("typed ahead")) keyQueue.Push(static_cast<uint8_t>(c), 0);
  keyQueue.Push(13, 0x1C);
  Input_Line(1, 1);
  EXPECT_EQ(text, "typed ahead");
}

TEST_F(LineInputTest, ACountOutsideTheVariableTableRaisesError5) {
  Input_Line(kMaxInputVariables + 1, 1);
  EXPECT_EQ(pendingError.load(), 5);
  pendingError.store(0);
  Input_Line(0, 1);
  EXPECT_EQ(pendingError.load(), 5);
  pendingError.store(0);
}

// A second variable gets the field after the comma; the first keeps the value it had.
TEST_F(LineInputTest, FillsSeveralVariablesFieldByField) {
  std::string second = "old";
  inputVariables[1] = {kTypeSingle, &number};
  inputVariables[2] = {kTypeText, &second};
  KeyFeeder feeder(Typed("12,\"a,b\"x") + kEnterKey);
  Input_Line(2, 1);
  EXPECT_EQ(number, 12.0f);
  EXPECT_EQ(second, "a,b");
  ExpectScreenShowsEcho("12,\"a,b\"");
}

// A type this editor does not know takes nothing and is never written.
TEST_F(LineInputTest, RefusesEveryByteForAnUnknownType) {
  double unknown = 2.5;
  inputVariables[1] = {0x20000040, &unknown};
  TypeLine(Typed("1.5"));
  EXPECT_EQ(unknown, 2.5);
  ExpectScreenShowsEcho("");
}

}  // namespace
