// Build tool: writes the window's built-in icon as the icon file that the Windows executable carries,
// so that Explorer, the Start menu and the task bar show the window's own emblem.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

#include "frame/window_icon.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr size_t kFileHeaderBytes = 14;  // the BMP file header, which an icon leaves out
constexpr size_t kHeightField = 14 + 8;  // the info header's height, in the BMP file
constexpr size_t kMaskRowBytes = 4;      // 32 one-bit pixels
constexpr size_t kIconDirectoryBytes = 6 + 16;

void PutLittleEndian(Bytes& bytes, size_t at, uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
}

// An icon holds the BMP without its file header, with the height counting the colour rows and the
// rows of the transparency mask, which follows the pixels; an all-zero mask leaves every pixel shown.
Bytes IconFile() {
  Bytes image(windowIconBmp.begin() + kFileHeaderBytes, windowIconBmp.end());
  Bytes bmp(windowIconBmp.begin(), windowIconBmp.end());
  PutLittleEndian(image, kHeightField - kFileHeaderBytes, 2 * kIconSidePixels, 4);
  image.resize(image.size() + kMaskRowBytes * kIconSidePixels, 0);

  Bytes file(kIconDirectoryBytes, 0);
  PutLittleEndian(file, 2, 1, 2);   // type: icon
  PutLittleEndian(file, 4, 1, 2);   // one image
  file[6] = kIconSidePixels;        // width
  file[7] = kIconSidePixels;        // height
  file[8] = 0;                      // 256 colours or more
  PutLittleEndian(file, 10, 1, 2);  // planes
  PutLittleEndian(file, 12, 8, 2);  // bits per pixel
  PutLittleEndian(file, 14, static_cast<uint32_t>(image.size()), 4);
  PutLittleEndian(file, 18, kIconDirectoryBytes, 4);
  file.insert(file.end(), image.begin(), image.end());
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
