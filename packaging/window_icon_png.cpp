// Build tool: writes the window's built-in icon as the PNG file that the desktop's icon theme shows, or
// enlarged a whole number of times, each pixel a square block (the README's picture of it).
#include <SDL/SDL.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "frame/window_icon.h"

namespace {

using Bytes = std::vector<uint8_t>;

void AppendBigEndian(Bytes& bytes, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<uint8_t>(value >> shift));
}

void AppendChunk(Bytes& file, const char (&type)[5], const Bytes& data) {
  AppendBigEndian(file, static_cast<uint32_t>(data.size()));
  const size_t typeStart = file.size();
  file.insert(file.end(), type, type + 4);
  file.insert(file.end(), data.begin(), data.end());
  // The checksum covers the type and the data, not the length.
  const uLong crc = crc32(0L, file.data() + typeStart, static_cast<uInt>(file.size() - typeStart));
  AppendBigEndian(file, static_cast<uint32_t>(crc));
}

// Rows of red, green, blue bytes, top row first, each led by filter byte 0 (none), as PNG stores them.
// The picture is decoded by SDL, as the window decodes it, so the file shows exactly what the window shows.
bool IconScanlines(Bytes& scanlines, int scale, int& side, std::string& failure) {
  SDL_Surface* icon =
      SDL_LoadBMP_RW(SDL_RWFromConstMem(windowIconBmp.data(), static_cast<int>(windowIconBmp.size())), 1);
  if (icon == nullptr) {
    failure = SDL_GetError();
    return false;
  }
  if (icon->format->BytesPerPixel != 1 || icon->w != icon->h) {
    SDL_FreeSurface(icon);
    failure = "the icon is not a square picture of 256 colours";
    return false;
  }
  side = icon->w * scale;
  const auto* pixels = static_cast<const uint8_t*>(icon->pixels);
  for (int y = 0; y < side; ++y) {
    scanlines.push_back(0);
    for (int x = 0; x < side; ++x) {
      uint8_t red = 0, green = 0, blue = 0;
      SDL_GetRGB(pixels[y / scale * icon->pitch + x / scale], icon->format, &red, &green, &blue);
      scanlines.insert(scanlines.end(), {red, green, blue});
    }
  }
  SDL_FreeSurface(icon);
  return true;
}

bool EncodePng(const Bytes& scanlines, int side, Bytes& file, std::string& failure) {
  Bytes compressed(compressBound(static_cast<uLong>(scanlines.size())));
  uLongf compressedBytes = static_cast<uLongf>(compressed.size());
  if (compress2(compressed.data(), &compressedBytes, scanlines.data(), static_cast<uLong>(scanlines.size()),
                Z_BEST_COMPRESSION) != Z_OK) {
    failure = "compression failed";
    return false;
  }
  compressed.resize(compressedBytes);

  Bytes header;
  AppendBigEndian(header, static_cast<uint32_t>(side));  // width
  AppendBigEndian(header, static_cast<uint32_t>(side));  // height
  header.insert(header.end(), {8, 2, 0, 0, 0});          // 8 bits per sample, RGB, deflate, no filter set, no interlace

  file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  AppendChunk(file, "IHDR", header);
  AppendChunk(file, "IDAT", compressed);
  AppendChunk(file, "IEND", {});
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const int scale = argc == 3 ? std::atoi(argv[2]) : 1;
  if ((argc != 2 && argc != 3) || scale < 1) {
    std::fprintf(stderr, "usage: %s OUTPUT.png [SCALE]\n", argv[0]);
    return 2;
  }
  Bytes scanlines, file;
  int side = 0;
  std::string failure;
  if (!IconScanlines(scanlines, scale, side, failure) || !EncodePng(scanlines, side, file, failure)) {
    std::fprintf(stderr, "%s: %s\n", argv[0], failure.c_str());
    return 1;
  }
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  out.close();
  if (!out) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
    return 1;
  }
  return 0;
}
