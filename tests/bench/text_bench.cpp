// Cost of printing the board's map rows against the same number of plain 64-bit stores into a 640 x 480 buffer.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "screen/screen_mode.h"
#include "screen/text_output.h"
#include "support/screen_cells.h"

namespace {

// The 25 map rows the board prints on rows 3 to 27 of every pass.
const char* const kMapRows[] = {
    R"(|    ||       |___   2)DOWN 6)RIGHT K)NEW    C=101T1 C=PARK         N=BIKE SHOP)",
    R"(|    ||       ||D|   3)SLOW 8)UP    L)ERASE  D=222   D=TRAIN DEPOT  O=GAS)",
    R"(| A  ||   B   ||_|   4)LEFT 9)FAST           E=222T1 E=FIRE DEPT.   P=HOUSE)",
    R"(|    ||       |      ___ ______              F=222T2 F=CAR WASH     Q=MAYOR)",
    R"(|    ||       |      |E| |F||G|              G=222T3 G=CONSTRUCTION R=VASK HOUSE)",
    R"(|    ||       |      |_| |_||_|      | |  ___ H=222A H=HOSPITAL     S=POLICE)",
    R"(|    ||_______|                      @ @  |L| I=220S I=BANK         T=APARTMENTS)",
    R"(|      ||  C  |      ___ ______ ___  | |  |_| J=220R J=CONSTRUCTION U=MALL)",
    R"(|______||_____|      |H| |I||J| |K|  | |             K=POLICE       V=MILITARY)",
    R"(                     |_| |_||_| |_|  | |  ____)",
    R"(                                    / /|  |  |                      CALL 1   )",
    R"(      -----------@------@------@---- / |  |M |                   PLACE-)",
    R"(     / ---------------------@--------- |  |__|                   TYPE -)",
    R"(    / /                               \ \                ___ ___ UNITS-_ _ _ _ _)",
    R"(     /                   ___ ___       \ \               |T| |U|)",
    R"(                         |N| |O|        \ \              |_| |_|    CALL 2)",
    R"(                       _     |_|         \ \                     PLACE-)",
    R"(                      P| * *              @ \                    TYPE -)",
    R"(                                           \ \           ___     UNITS-_ _ _ _ _)",
    R"(                       ___ ___              \ \          |S|)",
    R"(                       |Q| |R|               \ \         |_|        CALL 3)",
    R"(                       |_| |_|                \ \                PLACE-)",
    R"(                                               @ -----------@-   TYPE -)",
    R"(                            _____V              --------------   UNITS-_ _ _ _ _)",
    "                          ",
};

constexpr double kRatioLimit = 2.5;
constexpr int kGlyphRows = 16;

// What the board does for its map: a row-only placement, then each row as one item and a line end.
void PrintMapRows() {
  Screen_Locate(3, 0, 0, 0, 0, 1);
  for (const char* row : kMapRows) {
    Text_FitToLine(row);
    Text_Print(row, 0);
    Text_Print("", 1);
  }
}

size_t MapCells() {
  size_t cells = 0;
  for (const char* row : kMapRows) cells += std::char_traits<char>::length(row);
  return cells;
}

// One 64-bit store per glyph row of every map cell, laid out as the cells are.
void StoreMapCellWords(std::vector<uint64_t>& buffer, size_t cells, uint64_t value) {
  constexpr size_t rowWords = 640 / 8;
  for (size_t cell = 0; cell < cells; ++cell) {
    size_t word = (2 + cell / 80) * kGlyphRows * rowWords + cell % 80;
    for (int row = 0; row < kGlyphRows; ++row, word += rowWords) buffer[word] = value + cell;
  }
  benchmark::ClobberMemory();
}

void BM_PrintMapRows(benchmark::State& state) {
  TestScreen_Reset();
  for (auto _ : state) PrintMapRows();
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * MapCells()));
}
BENCHMARK(BM_PrintMapRows);

void BM_RawStoresOfTheMapCells(benchmark::State& state) {
  std::vector<uint64_t> buffer(640 * 480 / 8);
  const size_t cells = MapCells();
  uint64_t value = 0;
  for (auto _ : state) StoreMapCellWords(buffer, cells, ++value);
  benchmark::DoNotOptimize(buffer.data());
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * cells));
}
BENCHMARK(BM_RawStoresOfTheMapCells);

// Both in turn within one run, so the ratio compares like with like on this machine now. The
// fastest pass of each is compared, which keeps other work on the machine out of the ratio.
void BM_PrintToStoreRatio(benchmark::State& state) {
  TestScreen_Reset();
  std::vector<uint64_t> buffer(640 * 480 / 8);
  const size_t cells = MapCells();
  using Clock = std::chrono::steady_clock;
  Clock::duration fastestPrint = Clock::duration::max(), fastestStores = Clock::duration::max();
  uint64_t value = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    PrintMapRows();
    const auto middle = Clock::now();
    StoreMapCellWords(buffer, cells, ++value);
    const auto end = Clock::now();
    fastestPrint = std::min(fastestPrint, middle - start);
    fastestStores = std::min(fastestStores, end - middle);
  }
  benchmark::DoNotOptimize(buffer.data());
  const double ratio = std::chrono::duration<double>(fastestPrint) / std::chrono::duration<double>(fastestStores);
  state.counters["fastestPrintUs"] = std::chrono::duration<double, std::micro>(fastestPrint).count();
  state.counters["fastestStoresUs"] = std::chrono::duration<double, std::micro>(fastestStores).count();
  state.counters["printToStoreRatio"] = ratio;
  state.counters["ratioLimit"] = kRatioLimit;
  state.SetLabel(ratio <= kRatioLimit ? "within the limit" : "OVER THE LIMIT");
}
BENCHMARK(BM_PrintToStoreRatio)->MinTime(0.5);

}  // namespace
