// A program on the real runtime for the display's end-to-end tests: mode 12 filled with a pattern in all
// sixteen colours; each key it reads changes palette entry 1 and answers "changed" on standard output.
#include <cstdio>
#include <string>

#include "core/statement_check.h"
#include "frame/program.h"
#include "input/keys.h"
#include "screen/screen_image.h"
#include "screen/screen_mode.h"

namespace {

// Sixteen bands 40 pixels wide; the lower half runs backwards, with a single white pixel at (1, 1).
uint8_t PatternColor(int x, int y) {
  if (x == 1 && y == 1) return 15;
  const int band = x / 40;
  return static_cast<uint8_t>(y < 240 ? band : 15 - band);
}

void ShowPattern() {
  Screen_SetMode(12, 0, 0, 0, 0, kArgFirst);
  Statement_Finish(1);
  PixelMemory& pixels = *writePage->pixels;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x)
      pixels.setByte(static_cast<size_t>(y) * 640 + static_cast<size_t>(x), PatternColor(x, y));
  }
  Statement_Finish(2);
  for (;;) {
    if (!Keys_ReadKey().empty()) {
      writePage->palette->set(1, 0xFF123456);
      std::printf("changed\n");
      std::fflush(stdout);
    }
    Statement_Finish(3);
  }
}

}  // namespace

int main(int argc, char** argv) { return Program_Start(argc, argv, ShowPattern); }
