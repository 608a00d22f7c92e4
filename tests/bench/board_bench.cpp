// One pass of the board, headless, against raw stores of the same number of glyph rows.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "../board/expected_screen.h"
#include "board/board_state.h"
#include "input/key_queue.h"
#include "support/screen_cells.h"

namespace {

// Characters a pass prints with no key waiting and the cursor on units 1 to 7: the top rows,
// the clock and speed fields at one digit, the map, the cursor cell twice, seven notices and
// ten markers; the call slots are empty.
size_t CharactersPerPass() {
  size_t characters = 24 + 30 + 24 + 29 + expected::ClockField(1, 0, 0).size() + expected::SpeedField(1).size();
  for (const expected::MapRow& mapRow : expected::kMapRows) characters += mapRow.length;
  for (int unit = 1; unit <= 7; ++unit) characters += expected::kNotices[unit - 1].size();
  return characters + 2 + 10;
}

constexpr size_t kGlyphRowsPerCharacter = 16;
constexpr size_t kImageWords = 640 * 480 / 8;

double rawStoresNsPerPass = 0;

// The floor of any pass: one 64-bit store per glyph row, cell after cell, into a 640 x 480 image.
void BM_RawGlyphRowStores(benchmark::State& state) {
  std::vector<uint64_t> image(kImageWords);
  const size_t glyphRows = CharactersPerPass() * kGlyphRowsPerCharacter;
  uint64_t pattern = 0x0F0F00000F0F0000u;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    size_t cell = 0;
    for (size_t stored = 0; stored < glyphRows; stored += kGlyphRowsPerCharacter, ++cell) {
      const size_t column = cell % 80;
      const size_t row = (cell / 80) % 30;
      for (size_t line = 0; line < kGlyphRowsPerCharacter; ++line) {
        image[(row * kGlyphRowsPerCharacter + line) * 80 + column] = pattern;
      }
    }
    benchmark::DoNotOptimize(image.data());
    benchmark::ClobberMemory();
    pattern = ~pattern;
  }
  const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
  rawStoresNsPerPass = elapsed.count() / static_cast<double>(state.iterations());
  state.counters["glyph_rows"] = static_cast<double>(glyphRows);
}
BENCHMARK(BM_RawGlyphRowStores);

// Lines 26 to 117 with no key waiting; the ratio is to the raw stores above (budget: 2).
void BM_BoardPass(benchmark::State& state) {
  TestScreen_Reset();
  keyQueue.Reset();
  BoardState board;
  Board_StartUp(board);
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) Board_Pass(board);
  const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
  const double passNs = elapsed.count() / static_cast<double>(state.iterations());
  if (rawStoresNsPerPass > 0) state.counters["ratio_to_raw_stores"] = passNs / rawStoresNsPerPass;
}
BENCHMARK(BM_BoardPass);

}  // namespace
