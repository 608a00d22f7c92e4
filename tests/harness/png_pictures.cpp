/*
 * Turns PNG data into pictures of 0xRRGGBB pixels and back through libpng's simplified API. Both
 * readers only begin a read, from memory or a file, and one helper decodes it to RGB bytes and
 * packs them. A libpng failure comes back as nullopt or false.
 */
#include "harness/png_pictures.h"

#include <png.h>

namespace xharness {

namespace {

// Finishes a read begun on image, into RGB bytes and from them the picture.
std::optional<WindowPixels> FinishRead(png_image& image) {
  // Set before PNG_IMAGE_SIZE, which counts bytes by the format: 2 by 2 in RGB is 12.
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> bytes(PNG_IMAGE_SIZE(image));
  // With no background given, libpng blends transparent pixels onto the buffer, whose zeros make
  // them black.
  if (png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr) == 0) return std::nullopt;
  WindowPixels picture;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  picture.pixels.resize(bytes.size() / 3);
  for (size_t i = 0; i < picture.pixels.size(); ++i) {
    picture.pixels[i] =
        static_cast<uint32_t>(bytes[3 * i]) << 16 | static_cast<uint32_t>(bytes[3 * i + 1]) << 8 | bytes[3 * i + 2];
  }
  return picture;
}

}  // namespace

std::optional<WindowPixels> ReadPng(const std::vector<uint8_t>& png) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  // The image keeps pointing into png, whose bytes must stay in place until FinishRead returns.
  if (png_image_begin_read_from_memory(&image, png.data(), png.size()) == 0) return std::nullopt;
  return FinishRead(image);
}

std::optional<WindowPixels> ReadPngFile(const std::string& file) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, file.c_str()) == 0) return std::nullopt;
  return FinishRead(image);
}

// picture.pixels must hold width times height entries, since libpng reads that many triples from
// bytes.
bool WritePngFile(const WindowPixels& picture, const std::string& file) {
  std::vector<uint8_t> bytes;
  bytes.reserve(picture.pixels.size() * 3);
  for (const uint32_t rgb : picture.pixels) {
    bytes.push_back(static_cast<uint8_t>(rgb >> 16));
    bytes.push_back(static_cast<uint8_t>(rgb >> 8));
    bytes.push_back(static_cast<uint8_t>(rgb));
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = PNG_FORMAT_RGB;
  return png_image_write_to_file(&image, file.c_str(), 0, bytes.data(), 0, nullptr) != 0;
}

}  // namespace xharness
