// Printing at the text cursor of writePage, and the text form of single-precision numbers.
// Texts are byte strings; each byte is one character of code page 437.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

void Text_FitToLine(std::string_view text);
void Text_Print(std::string_view text, int32_t lineEnd);
void Text_NewLine();
void Text_DrawGlyph(int32_t characterCode);
std::string Text_FromSingle(float value);
