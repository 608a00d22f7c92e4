// One pass of the board, headless, beside raw stores of the same number of glyph rows.
#include <cstdint>
#include <vector>

#include "bench_pairs.h"
#include "board/private/board_state.h"
#include "input/private/key_queue.h"
#include "support/expected_screen.h"
#include "support/runtime_reset.h"
#include "support/screen_cells.h"

namespace {

constexpr double kPassBudget = 1.5;
constexpr size_t kGlyphRowsPerCharacter = 16;
constexpr size_t kColumns = 80;
constexpr size_t kRows = 30;

// Characters a pass prints with no key waiting and the cursor on units 1 to 7: the top rows,
// the clock and speed fields at one digit, the map, the cursor cell twice, seven notices and
// ten markers; the call slots are empty.
size_t CharactersPerPass() {
  size_t characters = 24 + 30 + 24 + 29 + expected::ClockField(1, 0, 0).size() + expected::SpeedField(1).size();
  for (const expected::MapRow& mapRow : expected::kMapRows) characters += mapRow.length;
  for (int unit = 1; unit <= 7; ++unit) characters += expected::kNotices[unit - 1].size();
  return characters + 2 + 10;
}

// The floor of any pass: one 64-bit store per glyph row, cell after cell, into a 640 x 480 image
// of one byte a pixel.
class RawGlyphRows {
 public:
  RawGlyphRows() : image(kColumns * kRows * kGlyphRowsPerCharacter), characters(CharactersPerPass()) {}

  void store() {
    for (size_t cell = 0; cell < characters; ++cell) {
      uint64_t* word = image.data() + (cell / kColumns % kRows) * kGlyphRowsPerCharacter * kColumns + cell % kColumns;
      for (size_t row = 0; row < kGlyphRowsPerCharacter; ++row, word += kColumns) *word = pattern;
    }
    benchmark::ClobberMemory();
    pattern = ~pattern;
  }

 private:
  std::vector<uint64_t> image;
  size_t characters;
  uint64_t pattern = 0x0F0F00000F0F0000u;
};

void BM_BoardPassToRawGlyphRowStores(benchmark::State& state) {
  TestRuntime_Reset();
  keyQueue.Reset();
  BoardState board;
  Board_StartUp(board);
  RawGlyphRows raw;
  Bench_Pair(
      state, {"board pass, lines 26-117, no key", "raw 64-bit stores of its glyph rows", 0, 0, kPassBudget},
      [&] { Board_Pass(board); }, [&] { raw.store(); });
  state.counters["glyphRows"] = static_cast<double>(CharactersPerPass() * kGlyphRowsPerCharacter);
}
BENCHMARK(BM_BoardPassToRawGlyphRowStores)->Iterations(5000);

}  // namespace
