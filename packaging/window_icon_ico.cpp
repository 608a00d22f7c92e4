// Build tool: writes the window's built-in icon as the icon file that the Windows executable carries, in
// the sizes Windows shows (16, 32, 48 and 256 pixels), so that Explorer, the Start menu and the task bar
// show the window's own emblem at every size.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

#include "frame/window_icon.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr int kIconSizes[] = {16, 32, 48, 256};

// Where the parts of the window icon's BMP file lie.
constexpr size_t kFileHeaderBytes = 14;
constexpr size_t kInfoHeaderBytes = 40;
constexpr size_t kPaletteBytes = 256 * 4;
constexpr size_t kPixelOffset = kFileHeaderBytes + kInfoHeaderBytes + kPaletteBytes;
constexpr size_t kIconDirectoryBytes = 6;
constexpr size_t kIconEntryBytes = 16;

void PutLittleEndian(Bytes& bytes, size_t at, uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
}

// The source pixel that output pixel i of a row of side pixels shows: the one under its centre, taken from
// the near half and mirrored for the far half, so that the symmetric emblem stays symmetric at every size.
int SourceIndex(int i, int side) {
  const int nearHalf = i < side / 2 ? i : side - 1 - i;
  const int source = (2 * nearHalf + 1) * kIconSidePixels / (2 * side);
  return i < side / 2 ? source : kIconSidePixels - 1 - source;
}

// One image of an icon file: the BMP without its file header, its height counting the colour rows and the
// rows of the transparency mask that follows the pixels; an all-zero mask leaves every pixel shown. Rows are
// bottom first, as in the BMP.
Bytes IconImage(int side) {
  const size_t sidePixels = static_cast<size_t>(side);
  const size_t maskRowBytes = (sidePixels + 31) / 32 * 4;
  Bytes image(windowIconBmp.begin() + kFileHeaderBytes, windowIconBmp.begin() + kPixelOffset);
  PutLittleEndian(image, 4, static_cast<uint32_t>(side), 4);      // width
  PutLittleEndian(image, 8, static_cast<uint32_t>(2 * side), 4);  // height of pixels and mask
  PutLittleEndian(image, 20, static_cast<uint32_t>(sidePixels * sidePixels), 4);
  for (int row = 0; row < side; ++row) {
    const int sourceRow = kIconSidePixels - 1 - SourceIndex(side - 1 - row, side);
    for (int x = 0; x < side; ++x)
      image.push_back(windowIconBmp[kPixelOffset + static_cast<size_t>(sourceRow * kIconSidePixels) +
                                    static_cast<size_t>(SourceIndex(x, side))]);
  }
  image.resize(image.size() + maskRowBytes * sidePixels, 0);
  return image;
}

Bytes IconFile() {
  constexpr size_t count = std::size(kIconSizes);
  Bytes file(kIconDirectoryBytes + count * kIconEntryBytes, 0);
  PutLittleEndian(file, 2, 1, 2);  // type: icon
  PutLittleEndian(file, 4, count, 2);
  for (size_t i = 0; i < count; ++i) {
    const Bytes image = IconImage(kIconSizes[i]);
    const size_t entry = kIconDirectoryBytes + i * kIconEntryBytes;
    file[entry + 0] = static_cast<uint8_t>(kIconSizes[i]);  // width, 0 for 256
    file[entry + 1] = static_cast<uint8_t>(kIconSizes[i]);  // height, 0 for 256
    file[entry + 2] = 0;                                    // 256 colours or more
    PutLittleEndian(file, entry + 4, 1, 2);                 // planes
    PutLittleEndian(file, entry + 6, 8, 2);                 // bits per pixel
    PutLittleEndian(file, entry + 8, static_cast<uint32_t>(image.size()), 4);
    PutLittleEndian(file, entry + 12, static_cast<uint32_t>(file.size()), 4);
    file.insert(file.end(), image.begin(), image.end());
  }
  return file;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.ico\n", argv[0]);
    return 2;
  }
  const Bytes file = IconFile();
  std::ofstream output(argv[1], std::ios::binary | std::ios::trunc);
  output.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  if (!output) {
    std::fprintf(stderr, "window_icon_ico: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
