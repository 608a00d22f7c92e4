// The font library on this system: FreeType itself, which the font facilities draw with.
#include <ft2build.h>
#include FT_FREETYPE_H

#include "platform/platform.h"

namespace {

// Made at start-up on the main thread and freed at exit; no other thread uses it.
FT_Library library = nullptr;

}  // namespace

bool Platform_StartFontLibrary() { return FT_Init_FreeType(&library) == 0; }

void Platform_StopFontLibrary() {
  if (library != nullptr) FT_Done_FreeType(library);
  library = nullptr;
}
