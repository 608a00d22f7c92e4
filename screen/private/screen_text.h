// The text the screen shows, for a screen reader: the rows of a page's characters, and what of them
// changed in phrases worth telling the operator.
#pragma once

#include <string>
#include <vector>

#include "screen/screen_image.h"

// Reads the rows of the page's text grid into rows as code page 437 bytes, each its whole width: a text
// page from its cells, a pixel page from the grid of the characters printed on it; none for a page
// without either. The strings are read into again, so that a reading of the same shape allocates nothing.
void ScreenText_Read(const ScreenImage& page, std::vector<std::string>& rows);

// The phrases of after that differ from before: on each changed row, the text around the changed cells
// up to two blanks on either side. Left out: a change of digits into digits alone (a clock ticking), a
// phrase of one character (a mark moving over an empty map), and everything when before has another
// shape or more than a third of the rows changed (a new screen, which is read, not announced). At most
// four phrases, from the top.
std::vector<std::string> ScreenText_Changes(const std::vector<std::string>& before,
                                            const std::vector<std::string>& after);

// The rows to show from the latest readings, a ring whose latest is at latestIndex: each row as it read
// most often, the latest of those that read equally often. A pass caught half drawn reads as a row
// seldom does, a row that stays as it is wins within half the readings, and a row that changes at every
// reading (the clock) shows as it read last. Readings of another shape than the latest are left out.
std::vector<std::string> ScreenText_Steady(const std::vector<std::vector<std::string>>& readings, size_t latestIndex);

// A row or a phrase in UTF-8, its trailing blanks cut.
std::string ScreenText_Utf8(const std::string& codes);

// Main thread, on every presentation: reads the displayed page's rows and, a few times a second at
// most, hands the platform the steady ones and what changed in them, when they changed; nothing where
// the platform takes no screen text.
void ScreenText_Follow(const ScreenImage& page);
