// Screen mode selection, colours, cursor placement and clearing of writePage.
// Optional arguments come with a mask of those given, made of the kArg names below.
// Each does nothing while an error is pending and raises error 5 on a bad argument.
#pragma once

#include <cstdint>

// The bits of an optional-argument mask: which of the optional arguments are given.
constexpr uint32_t kArgFirst = 1;
constexpr uint32_t kArgSecond = 2;
constexpr uint32_t kArgThird = 4;
constexpr uint32_t kArgFourth = 8;

void Screen_SetMode(int32_t mode, int32_t colorSwitch, int32_t activePage, int32_t visualPage, int32_t refresh,
                    uint32_t givenMask);
void Screen_SetColor(uint32_t foreground, uint32_t background, uint32_t border, uint32_t givenMask);
void Screen_Locate(int32_t row, int32_t column, int32_t cursorVisible, int32_t cursorStart, int32_t cursorStop,
                   uint32_t givenMask);
void Screen_Clear(int32_t method, uint32_t fillColor, uint32_t givenMask);
