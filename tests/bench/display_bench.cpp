// Costs of Display_Present on an in-memory surface (SDL's dummy video driver), each beside the memory
// operation it is budgeted against: an unchanged presentation against a memcmp of the image, a changed
// one against a memcpy of the image plus a memset of the window surface.
#include <benchmark/benchmark.h>

#include <SDL/SDL.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "screen/display.h"
#include "screen/display_convert.h"
#include "screen/screen_image.h"
#include "support/screen_cells.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr size_t kImageBytes = 640 * 480;
constexpr size_t kSurfaceBytes = 640 * 480 * 4;
constexpr double kUnchangedLimit = 2.0;
constexpr double kChangedLimit = 1.5;

// Mode 12 with all sixteen colours on it, already presented once.
void PrepareScreen() {
  static const bool ready = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) std::abort();
    TestScreen_Reset();
    PixelMemory& pixels = *displayPage.load()->pixels;
    for (size_t i = 0; i < kImageBytes; ++i) pixels.setByte(i, static_cast<uint8_t>((i / 8 + i / 6400) % 16));
    Display_Present();
    return true;
  }();
  (void)ready;
}

// Runs the measured operation and its baseline in turn on every iteration and compares the fastest
// run of each, which keeps other work on the machine out of the ratio.
template <class Measured, class Baseline>
void CompareFastest(benchmark::State& state, Measured measured, Baseline baseline, double limit) {
  Clock::duration fastestMeasured = Clock::duration::max();
  Clock::duration fastestBaseline = Clock::duration::max();
  for (auto _ : state) {
    const auto start = Clock::now();
    measured();
    const auto middle = Clock::now();
    baseline();
    const auto end = Clock::now();
    fastestMeasured = std::min(fastestMeasured, middle - start);
    fastestBaseline = std::min(fastestBaseline, end - middle);
  }
  const double ratio = std::chrono::duration<double>(fastestMeasured) / std::chrono::duration<double>(fastestBaseline);
  state.counters["measuredUs"] = std::chrono::duration<double, std::micro>(fastestMeasured).count();
  state.counters["baselineUs"] = std::chrono::duration<double, std::micro>(fastestBaseline).count();
  state.counters["ratio"] = ratio;
  if (limit > 0) {
    state.counters["ratioLimit"] = limit;
    state.SetLabel(ratio <= limit ? "within the limit" : "OVER THE LIMIT");
  }
}

void BM_UnchangedPresentationToMemcmp(benchmark::State& state) {
  PrepareScreen();
  std::vector<uint8_t> image(kImageBytes, 3);
  std::vector<uint8_t> copy(kImageBytes, 3);
  CompareFastest(
      state, [] { Display_Present(); },
      [&] {
        benchmark::DoNotOptimize(image.data());
        benchmark::DoNotOptimize(copy.data());
        benchmark::DoNotOptimize(std::memcmp(image.data(), copy.data(), kImageBytes));
      },
      kUnchangedLimit);
}
BENCHMARK(BM_UnchangedPresentationToMemcmp)->MinTime(0.5);

void BM_ChangedPresentationToMemcpyAndMemset(benchmark::State& state) {
  PrepareScreen();
  PixelMemory& pixels = *displayPage.load()->pixels;
  std::vector<uint8_t> image(kImageBytes, 3);
  std::vector<uint8_t> cache(kImageBytes);
  std::vector<uint8_t> surface(kSurfaceBytes);
  uint8_t value = 0;
  CompareFastest(
      state,
      [&] {
        pixels.setByte(0, ++value & 15);  // a change in the first word: the whole image is copied
        Display_Present();
      },
      [&] {
        std::memcpy(cache.data(), image.data(), kImageBytes);
        std::memset(surface.data(), value, kSurfaceBytes);
        benchmark::ClobberMemory();
      },
      kChangedLimit);
}
BENCHMARK(BM_ChangedPresentationToMemcpyAndMemset)->MinTime(0.5);

// The conversion alone on each processor path, beside a memset of the surface.
void BM_ConvertPathToMemset(benchmark::State& state) {
  const auto path = static_cast<ConvertPath>(state.range(0));
  if (!Display_ConvertPathSupported(path)) {
    state.SkipWithError("not offered by this processor");
    return;
  }
  std::vector<uint8_t> image(kImageBytes);
  for (size_t i = 0; i < kImageBytes; ++i) image[i] = static_cast<uint8_t>(i % 16);
  std::vector<uint32_t> palette(16);
  for (uint32_t i = 0; i < 16; ++i) palette[i] = 0xFF000000u | (i * 0x111111u);
  std::vector<uint32_t> surface(kSurfaceBytes / 4);
  CompareFastest(
      state,
      [&] {
        Display_ConvertRow16(path, image.data(), surface.data(), kImageBytes, palette.data());
        benchmark::ClobberMemory();
      },
      [&] {
        std::memset(surface.data(), 1, kSurfaceBytes);
        benchmark::ClobberMemory();
      },
      0);
}
BENCHMARK(BM_ConvertPathToMemset)
    ->Arg(static_cast<int>(ConvertPath::Portable))
    ->Arg(static_cast<int>(ConvertPath::Ssse3))
    ->Arg(static_cast<int>(ConvertPath::Avx2))
    ->ArgName("path")
    ->MinTime(0.2);

}  // namespace
