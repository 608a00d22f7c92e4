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
constexpr double kScaledChangedBudget = 1.1;

// Mode 12 with all sixteen colours on it, presented once in a window at the scale.
void PresentScreenAt(int scale) {
  static const bool started = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) std::abort();
    TestRuntime_Reset();
    PixelMemory& pixels = *displayPage.load()->pixels;
    for (size_t i = 0; i < kImageBytes; ++i) pixels.setByte(i, static_cast<uint8_t>((i / 8 + i / 6400) % 16));
    return true;
  }();
  benchmark::DoNotOptimize(started);
  Display_SetWindowScale(scale);
  benchmark::DoNotOptimize(Display_Present());
}

// The floor of a changed presentation: the image copied, a surface's worth of memory written once,
// on ordinary buffers touched before the first sample rather than the video driver's surface.
// They are page-aligned so that the copy's source and destination share their offset in a page
// wherever the allocator puts them: on some processors memcpy runs several times slower when the
// destination lies just past the source modulo a page, as two buffers allocated in turn often do.
class CopyAndFill {
 public:
  explicit CopyAndFill(size_t fillBytes)
      : surfaceBytes(fillBytes),
        image(Allocate(kImageBytes)),
        copy(Allocate(kImageBytes)),
        surface(Allocate(fillBytes)) {
    std::memset(image.get(), 3, kImageBytes);
    std::memset(copy.get(), 0, kImageBytes);
    std::memset(surface.get(), 0, surfaceBytes);
  }
  void run() {
    std::memcpy(copy.get(), image.get(), kImageBytes);
    std::memset(surface.get(), ++value, surfaceBytes);
    benchmark::ClobberMemory();
  }

 private:
  static constexpr size_t kPageBytes = 4096;
  static_assert(kImageBytes % kPageBytes == 0, "whole pages");
  struct Free {
    void operator()(uint8_t* bytes) const { std::free(bytes); }
  };
  using Buffer = std::unique_ptr<uint8_t[], Free>;
  static Buffer Allocate(size_t bytes) {
    return Buffer(
        static_cast<uint8_t*>(std::aligned_alloc(kPageBytes, (bytes + kPageBytes - 1) / kPageBytes * kPageBytes)));
  }
  size_t surfaceBytes;
  Buffer image;
  Buffer copy;
  Buffer surface;
  uint8_t value = 0;
};

void BM_UnchangedPresentationToMemcmp(benchmark::State& state) {
  PresentScreenAt(1);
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

// Pixels changed before each presentation, in a window at scale 1, 2 or 3: one at the start of the
// image (as the clock changes near the top of the board) or at its very end, within the budget of the
// scale; or one in every row, which finds, copies, converts and updates the whole picture, reported.
// Each beside the image copied and the scaled surface's bytes written.
void BM_ChangedPresentationToMemcpyAndMemset(benchmark::State& state) {
  enum Change { kFirstPixel, kLastPixel, kEveryRow };
  const auto change = static_cast<Change>(state.range(0));
  const auto scale = static_cast<int>(state.range(1));
  PresentScreenAt(scale);
  const size_t surfaceBytes = kSurfaceBytes * static_cast<size_t>(scale * scale);
  CopyAndFill floor(surfaceBytes);
  PixelMemory& pixels = *displayPage.load()->pixels;
  static const char* const kNames[] = {"changed presentation, first pixel", "changed presentation, last pixel",
                                       "changed presentation, pixel every row"};
  const std::string cost = std::string(kNames[change]) + ", x" + std::to_string(scale);
  const std::string baseline = "memcpy of the image, memset of " + std::to_string(surfaceBytes / 1000) + " kB";
  const double budget = change == kEveryRow ? 0 : scale == 1 ? kChangedBudget : kScaledChangedBudget;
  auto flip = [&](size_t index) { pixels.setByte(index, (pixels.byte(index) + 1) & 15); };
  Bench_Pair(
      state, {cost, baseline, 0, 0, budget},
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
BENCHMARK(BM_ChangedPresentationToMemcpyAndMemset)
    ->ArgsProduct({{0, 1, 2}, {1, 2, 3}})
    ->ArgNames({"change", "scale"})
    ->Iterations(3000);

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
        Display_ConvertRow16(path, image.data(), kImageBytes, palette.data(), surface.data(), 1, kImageBytes);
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

// A picture's converted rows placed at a scale, each pixel a block, beside a memset of the same bytes:
// the widening runs at the pace of the memory it writes.
void BM_PlaceRowsToMemset(benchmark::State& state) {
  const auto scale = static_cast<int>(state.range(0));
  std::vector<uint32_t> row(640);
  for (uint32_t i = 0; i < 640; ++i) row[i] = 0xFF000000u | (i * 0x10101u);
  const size_t pitchPixels = 640 * static_cast<size_t>(scale);
  const size_t surfaceBytes = kSurfaceBytes * static_cast<size_t>(scale * scale);
  // Rows on whole 32-byte stores, as a window's surface in the X server's shared memory lies.
  std::vector<uint32_t> surface(surfaceBytes / 4 + 8);
  uint32_t* const first = surface.data() + (32 - reinterpret_cast<uintptr_t>(surface.data()) % 32) % 32 / 4;
  const PictureTarget target{first, pitchPixels, 0, 0, scale};
  Bench_Pair(
      state,
      {"480 rows placed, x" + std::to_string(scale), "memset of " + std::to_string(surfaceBytes / 1000) + " kB", 0, 0,
       0},
      [&] {
        for (int y = 0; y < 480; ++y) Display_PlaceRow(row.data(), 640, y, target);
        benchmark::ClobberMemory();
      },
      [&] {
        std::memset(first, 1, surfaceBytes);
        benchmark::ClobberMemory();
      });
}
BENCHMARK(BM_PlaceRowsToMemset)->Arg(2)->Arg(3)->Arg(8)->ArgName("scale")->Iterations(300);

}  // namespace
