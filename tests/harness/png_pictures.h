// Pictures as PNG files, read and written by libpng: Chromium's screenshots, the installed icons and
// the README's pictures. Pixels as the harness keeps them, 0xRRGGBB; transparency is dropped.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "harness/xserver_harness.h"

namespace xharness {

std::optional<WindowPixels> ReadPng(const std::vector<uint8_t>& png);
std::optional<WindowPixels> ReadPngFile(const std::string& file);
bool WritePngFile(const WindowPixels& picture, const std::string& file);

}  // namespace xharness
