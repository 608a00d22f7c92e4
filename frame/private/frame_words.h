// The word that the frame's pace shares between threads, as the shared words are shared
// (core/shared_words.h).
#pragma once

#include <cstdint>

#include "core/shared_words.h"

// The board's pace in passes a second, 0 for unlimited. Written by start-up before the program
// thread exists and, in the page, by its pace control (the page's thread); read before every pass
// (program thread), which starts its slots afresh when the pace changes.
inline SharedWord<uint32_t> passPace;
