// The window's built-in icon: a 32 × 32 picture of 256 colours, held as the bytes of a BMP file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

constexpr int kIconSidePixels = 32;
constexpr size_t kIconFileBytes = 2102;

// Palette indices of the emblem: a red map pin with a white hole, edged in white, on a dark blue map
// ruled by a lighter grid.
enum IconColor : uint8_t { IconBackground = 0, IconPin = 1, IconEdge = 2, IconGrid = 3 };

extern const std::array<uint8_t, kIconFileBytes> windowIconBmp;

// Sets the window icon (no mask) and the caption "Untitled".
void WindowIcon_SetIconAndCaption();
