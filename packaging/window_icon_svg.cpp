// Build tool: writes the window's built-in icon as the scalable icon that the desktop's icon theme shows,
// one square for each of its pixels, so that at every size it shows the window's own emblem.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "frame/window_icon.h"

namespace {

// Where the parts of the window icon's BMP file lie.
constexpr size_t kPaletteOffset = 14 + 40;
constexpr size_t kPixelOffset = kPaletteOffset + 256 * 4;

// The palette index of pixel (x, y), counted from the top left; the BMP keeps its bottom row first.
uint8_t IconPixel(int x, int y) {
  return windowIconBmp[kPixelOffset + static_cast<size_t>((kIconSidePixels - 1 - y) * kIconSidePixels + x)];
}

std::string HexColour(uint8_t index) {
  const size_t entry = kPaletteOffset + 4 * static_cast<size_t>(index);  // blue, green, red, reserved
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", windowIconBmp[entry + 2], windowIconBmp[entry + 1],
                windowIconBmp[entry]);
  return text;
}

// One path for each colour, made of the runs of that colour along each row.
std::string IconSvg() {
  std::ostringstream svg;
  svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kIconSidePixels << "\" height=\"" << kIconSidePixels
      << "\" viewBox=\"0 0 " << kIconSidePixels << ' ' << kIconSidePixels << "\" shape-rendering=\"crispEdges\">\n"
      << "  <title>Dispatch board</title>\n";
  for (int colour = 0; colour < 256; ++colour) {
    std::ostringstream runs;
    for (int y = 0; y < kIconSidePixels; ++y)
      for (int x = 0; x < kIconSidePixels;) {
        int end = x;
        while (end < kIconSidePixels && IconPixel(end, y) == colour) ++end;
        if (end > x) runs << 'M' << x << ' ' << y << 'h' << end - x << "v1h-" << end - x << 'z';
        x = end == x ? x + 1 : end;
      }
    if (!runs.str().empty())
      svg << "  <path fill=\"" << HexColour(static_cast<uint8_t>(colour)) << "\" d=\"" << runs.str() << "\"/>\n";
  }
  svg << "</svg>\n";
  return svg.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.svg\n", argv[0]);
    return 2;
  }
  std::ofstream output(argv[1], std::ios::trunc);
  output << IconSvg();
  output.close();
  if (!output) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
    return 1;
  }
  return 0;
}
