// The scenarios' fixture over a board driver: shots read back as text cells, calls typed, the end taken.
#include "e2e/board/running_board.h"

#include <cstdint>
#include <sstream>
#include <utility>
#include <vector>

namespace e2e {
namespace {

// Six bursts of 500 keys make the 3000 keys that one call of Flood sends.
constexpr int kFloodBursts = 6;
// The answer to the command line may be the first window of a fresh Wine prefix, or wait for the page to
// compile its program.
constexpr Milliseconds kAnswerDeadline = 60s;
constexpr size_t kKeysPerFloodBurst = 500;

// Columns 28 to 45 are the 18 cells that ClockOf reads. The picture comparisons pass this as the
// cells to leave out, since the clock moves on while a test runs.
bool IsClockCell(int row, int column) { return row == 1 && column >= 28 && column <= 45; }

// Appends whole copies until the text is long enough, then cuts it to exactly count. The 17 keys
// of "Main St, Oak Way " need 30 copies, 510 keys, cut to 500. keys must not be empty, or the loop
// would never end.
std::string Repeated(const std::string& keys, size_t count) {
  std::string text;
  while (text.size() < count) text += keys;
  text.resize(count);
  return text;
}

}  // namespace

RunningBoard::RunningBoard(const Target& driven) : RunningBoard(driven, driven.drive({})) {}

// Takes over the driver, but keeps only a reference to the target, which must outlive the fixture.
RunningBoard::RunningBoard(const Target& driven, std::unique_ptr<BoardDriver> driver)
    : target(driven), board(std::move(driver)) {
  Screen_InitTables();
}

void RunningBoard::TearDown() {
  // A failed test is not closed here, so no second failure hides the first. The wait of 0 ms only
  // asks whether the board has already ended.
  if (HasFailure() || !board->windowOpen() || board->waitEnd(0ms)) return;
  if (board->close()) ExpectEnd(0);
}

void RunningBoard::StartWindow(const Start& start) {
  board->start(start);
  ASSERT_TRUE(board->waitWindow()) << "no window of the board:\n" << board->log();
}

void RunningBoard::StartBoard(const Start& start) {
  // An ASSERT leaves only the function it stands in, so without this wrapper the wait for the mark
  // would go on with no window, up to its whole deadline.
  ASSERT_NO_FATAL_FAILURE(StartWindow(start));
  ASSERT_TRUE(ShowsMarkAt(12, 34)) << "the board's first pass did not show:" << Rows(1, 30) << "\n" << board->log();
}

bool RunningBoard::ShowsText(int row, int column, const std::string& text, Milliseconds deadline) {
  return ShootUntil(
      [&](const Picture& picture) {
        // Compares just as many cells as text has characters: blanks at its end must be on the
        // screen too, and whatever follows them is not looked at.
        return window_cells::TextOf(picture, row, column, static_cast<int>(text.size())) == text;
      },
      deadline);
}

bool RunningBoard::ShowsMarkAt(int row, int column, Milliseconds deadline) {
  return ShootUntil([&](const Picture& picture) { return IsMark(picture, row, column); }, deadline);
}

bool RunningBoard::ShowsTheFirstScreen(size_t* differences) {
  return ShootUntil([&](const Picture& picture) { return IsFirstScreen(picture, differences); });
}

bool RunningBoard::ShowsTheScreen(const expected::Screen& screen, size_t* differences) {
  const std::vector<uint32_t> want = window_cells::Render(screen);
  return ShootUntil([&](const Picture& picture) {
    const size_t differing = window_cells::Differences(picture, want, IsClockCell);
    // Written anew for each shot of the right size, so the caller is left with the last count. If
    // no such shot came, the caller's value stays untouched.
    if (differences != nullptr) *differences = differing;
    return differing == 0;
  });
}

bool RunningBoard::IsFirstScreen(const Picture& picture, size_t* differences) {
  // Rendered at the first call and kept, as ShootUntil may call this for many shots.
  static const std::vector<uint32_t> want = window_cells::Render(expected::FirstPassScreen());
  const size_t differing = window_cells::Differences(picture, want, IsClockCell);
  if (differences != nullptr) *differences = differing;
  return differing == 0;
}

bool RunningBoard::IsMark(const Picture& picture, int row, int column) {
  return Shows(picture, row, column, 'O', expected::kRed);
}

bool RunningBoard::Shows(const Picture& picture, int row, int column, char character, int color) {
  const window_cells::WindowCell cell = window_cells::CellOf(picture, row, column);
  return cell.character == character && cell.color == color;
}

std::string RunningBoard::ClockOf(const Picture& picture) { return window_cells::TextOf(picture, 1, 28, 18); }

bool RunningBoard::IsTime(const std::string& clockField) {
  // The optional last blank makes up for the width of the hour: "CLOCK - 1 : 0  0" has 16
  // characters and needs two blanks to fill the 18 cells, while an hour of two digits needs one.
  return xharness::matchesWhole(clockField, R"(CLOCK - ([1-9]|1[0-9]|2[0-4]) : [0-5]  [0-9]  ?)");
}

std::string RunningBoard::Rows(int firstRow, int lastRow) const {
  if (!lastPicture || lastPicture->width != window_cells::kWidth || lastPicture->height != window_cells::kHeight) {
    return " no picture of the board";
  }
  std::string text;
  for (int row = firstRow; row <= lastRow; ++row) text += "\n" + window_cells::TextOf(*lastPicture, row, 1, 80);
  return text;
}

bool RunningBoard::TypeCall(const std::string& slot, const std::array<std::string, 3>& texts) {
  // True means only that the keys were handed over. No prompt is awaited, so the caller checks the
  // screen for the result.
  if (!board->type("K" + slot) || !board->press(NamedKey::Enter)) return false;
  for (const std::string& text : texts) {
    if (!board->type(text) || !board->press(NamedKey::Enter)) return false;
  }
  return true;
}

bool RunningBoard::EnterCall(const std::string& slot, const std::array<std::string, 3>& texts) {
  const int row = 19;
  // The prompts stand on rows 19 to 22, one below the other. The first field that fails stops the
  // rest, so no text is typed into the wrong prompt.
  return board->type("K") && TypeField(row, kSlotPrompt, slot) && TypeField(row + 1, "PLACE-? ", texts[0]) &&
         TypeField(row + 2, "TYPE-? ", texts[1]) && TypeField(row + 3, "UNITS-? ", texts[2]);
}

bool RunningBoard::TypeField(int row, const std::string& prompt, const std::string& text, Milliseconds deadline) {
  return ShowsText(row, 1, prompt, deadline) && board->type(text) && board->press(NamedKey::Enter);
}

bool RunningBoard::TypeErase(const std::string& slot) {
  return board->type("L" + slot) && board->press(NamedKey::Enter);
}

bool RunningBoard::MoveTheCursorOffTheGrid() {
  // Eleven "9" raise the speed from 1 to 12, and one "8" then moves the mark from row 12 to row 0.
  // Waiting for the speed field first makes sure that the move is made at full speed.
  return board->type("99999999999") && ShowsText(2, 28, expected::SpeedField(12)) && board->type("8");
}

bool RunningBoard::Flood(const std::string& keys) {
  for (int burst = 0; burst < kFloodBursts; ++burst) {
    // Each burst starts again at the first of keys, even where the burst before it was cut off
    // inside a copy.
    if (!board->flood(Repeated(keys, kKeysPerFloodBurst))) return false;
  }
  return true;
}

void RunningBoard::ExpectEnd(int64_t code, std::optional<Milliseconds> deadline) {
  const Milliseconds allowed = deadline.value_or(target.endDeadline);
  const auto asked = std::chrono::steady_clock::now();
  const std::optional<End> end = board->waitEnd(allowed);
  if (!end) {
    // The test has failed by now. This second wait only lets the message tell a board that ends
    // late from one that hangs.
    const std::optional<End> late = board->waitEnd(kAppearDeadline);
    const auto took = std::chrono::duration_cast<Milliseconds>(std::chrono::steady_clock::now() - asked);
    std::ostringstream ending;
    if (late) ending << "it ended (" << *late << ")";
    ADD_FAILURE() << "the board did not end within " << allowed.count() << " ms; "
                  << (late ? ending.str() : std::string("it still runs")) << " after " << took.count() << " ms\n"
                  << board->log();
    return;
  }
  EXPECT_EQ(*end, End::Exited(target.Shown(code))) << board->log();
}

void RunningBoard::ExpectNothingWritten() {
  const std::optional<Streams> streams = board->streams();
  // A target that does not show its streams passes without a check.
  if (!streams) return;
  EXPECT_EQ(streams->output, "");
  EXPECT_EQ(streams->errors, "");
}

void RunningBoard::ExpectAnswerAndEnd(const std::string& pattern, AnswerStream stream, int64_t code) {
  const std::optional<std::string> answer = board->waitAnswer(kAnswerDeadline);
  ASSERT_TRUE(answer) << "no answer to the command line:\n" << board->log();
  // The line end may be CR LF, LF alone or missing.
  EXPECT_TRUE(xharness::matchesWhole(*answer, pattern + "\r?\n?")) << *answer;
  ExpectEnd(code);
  EXPECT_FALSE(board->windowShown()) << "the board showed its window";
  const std::optional<Streams> streams = board->streams();
  if (!streams) return;
  const bool onErrors = stream == AnswerStream::Errors;
  EXPECT_EQ(onErrors ? streams->output : streams->errors, "");
  const std::string& written = onErrors ? streams->errors : streams->output;
  // An answer that did not come on the expected stream must have come by another way, and then
  // that stream has to be empty. A partial or different text there fails.
  if (written != *answer) {
    EXPECT_EQ(written, "") << "the answer came elsewhere";
  }
}

void RunningBoard::CloseAndExpectStatusZero() {
  ASSERT_TRUE(board->close()) << "the board's window has no close box here";
  ExpectEnd(0);
  ExpectNothingWritten();
}

}  // namespace e2e
