// Display_Present on an in-memory window surface (SDL's dummy video driver), each case beside the
// memory operation it is budgeted against.
#include <SDL/SDL.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench_pairs.h"
#include "screen/display.h"
#include "screen/private/display_convert.h"
#include "screen/screen_image.h"
#include "support/runtime_reset.h"
#include "support/screen_cells.h"

namespace {

constexpr size_t kImageBytes = 640 * 480;
constexpr size_t kSurfaceBytes = 640 * 480 * 4;
constexpr double kUnchangedBudget = 2.0;
constexpr double kChangedBudget = 1.25;

// Mode 12 with all sixteen colours on it, already presented once; the window surface.
SDL_Surface* PresentedScreen() {
  static SDL_Surface* const surface = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) std::abort();
    TestRuntime_Reset();
    PixelMemory& pixels = *displayPage.load()->pixels;
    for (size_t i = 0; i < kImageBytes; ++i) pixels.setByte(i, static_cast<uint8_t>((i / 8 + i / 6400) % 16));
    benchmark::DoNotOptimize(Display_Present());
    return SDL_GetVideoSurface();
  }();
  return surface;
}

// The floor of a changed presentation: the image copied, a surface's worth of memory written once,
// on ordinary buffers touched before the first sample rather than the video driver's surface.
// They are page-aligned so that the copy's source and destination share their offset in a page
// wherever the allocator puts them: on some processors memcpy runs several times slower when the
// destination lies just past the source modulo a page, as two buffers allocated in turn often do.
class CopyAndFill {
 public:
  CopyAndFill() : buffers(std::make_unique<Buffers>()) { std::memset(buffers->image, 3, kImageBytes); }
  void run() {
    std::memcpy(buffers->copy, buffers->image, kImageBytes);
    std::memset(buffers->surface, ++value, kSurfaceBytes);
    benchmark::ClobberMemory();
  }

 private:
  static constexpr size_t kPageBytes = 4096;
  static_assert(kImageBytes % kPageBytes == 0, "the copy follows the image at a page boundary");
  struct alignas(kPageBytes) Buffers {
    uint8_t image[kImageBytes];
    uint8_t copy[kImageBytes];
    uint8_t surface[kSurfaceBytes];
  };
  std::unique_ptr<Buffers> buffers;
  uint8_t value = 0;
};

void BM_UnchangedPresentationToMemcmp(benchmark::State& state) {
  PresentedScreen();
  std::vector<uint8_t> image(kImageBytes, 3);
  std::vector<uint8_t> copy(kImageBytes, 3);
  Bench_Pair(
      state, {"unchanged presentation", "memcmp of 307,200 bytes", 0, 0, kUnchangedBudget},
      [] { benchmark::DoNotOptimize(Display_Present()); },
      [&] {
        benchmark::DoNotOptimize(image.data());
        benchmark::DoNotOptimize(copy.data());
        benchmark::DoNotOptimize(std::memcmp(image.data(), copy.data(), kImageBytes));
      });
}
BENCHMARK(BM_UnchangedPresentationToMemcmp)->Iterations(10000);

// Pixels changed before each presentation: one at the start of the image (as the clock changes near
// the top of the board) or at its very end, within the budget; or one in every row, which finds,
// copies, converts and updates the whole picture, reported beside the same floor.
void BM_ChangedPresentationToMemcpyAndMemset(benchmark::State& state) {
  enum Change { kFirstPixel, kLastPixel, kEveryRow };
  const auto change = static_cast<Change>(state.range(0));
  PresentedScreen();
  CopyAndFill floor;
  PixelMemory& pixels = *displayPage.load()->pixels;
  static const char* const kNames[] = {"changed presentation, first pixel changed",
                                       "changed presentation, last pixel changed",
                                       "changed presentation, a pixel in every row"};
  auto flip = [&](size_t index) { pixels.setByte(index, (pixels.byte(index) + 1) & 15); };
  Bench_Pair(
      state, {kNames[change], "memcpy of the image, memset of 1.2 MB", 0, 0, change == kEveryRow ? 0 : kChangedBudget},
      [&] {
        if (change == kEveryRow) {
          for (size_t row = 0; row < 480; ++row) flip(row * 640 + row % 640);
        } else {
          flip(change == kLastPixel ? kImageBytes - 1 : 0);
        }
        benchmark::DoNotOptimize(Display_Present());
      },
      [&] { floor.run(); });
}
BENCHMARK(BM_ChangedPresentationToMemcpyAndMemset)->Arg(0)->Arg(1)->Arg(2)->ArgName("change")->Iterations(3000);

// The row conversion alone on each processor path, beside a memset of the surface.
void BM_ConvertPathToMemset(benchmark::State& state) {
  const auto path = static_cast<ConvertPath>(state.range(0));
  if (!Display_ConvertPathSupported(path)) {
    state.SkipWithError("not offered by this processor");
    return;
  }
  static const char* const kPathNames[] = {"portable", "SSSE3", "AVX2", "AVX"};
  std::vector<uint8_t> image(kImageBytes);
  for (size_t i = 0; i < kImageBytes; ++i) image[i] = static_cast<uint8_t>(i % 16);
  std::vector<uint32_t> palette(16);
  for (uint32_t i = 0; i < 16; ++i) palette[i] = 0xFF000000u | (i * 0x111111u);
  std::vector<uint32_t> surface(kSurfaceBytes / 4);
  Bench_Pair(
      state,
      {std::string("16-colour conversion, ") + kPathNames[state.range(0)] + " path", "memset of 1.2 MB surface", 0, 0,
       0},
      [&] {
        Display_ConvertRow16(path, image.data(), surface.data(), kImageBytes, palette.data());
        benchmark::ClobberMemory();
      },
      [&] {
        std::memset(surface.data(), 1, kSurfaceBytes);
        benchmark::ClobberMemory();
      });
}
BENCHMARK(BM_ConvertPathToMemset)
    ->Arg(static_cast<int>(ConvertPath::Portable))
    ->Arg(static_cast<int>(ConvertPath::Ssse3))
    ->Arg(static_cast<int>(ConvertPath::Avx))
    ->Arg(static_cast<int>(ConvertPath::Avx2))
    ->ArgName("path")
    ->Iterations(1000);

}  // namespace
