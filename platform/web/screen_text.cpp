// The screen's text on the page: handed to the mirror that the program's script keeps beside the
// canvas (screen_text.js), off screen but in the accessibility tree.
#include <emscripten/emscripten.h>

#include "platform/platform.h"

bool Platform_TakesScreenText() { return true; }

void Platform_ShowScreenText(const std::string& rows, const std::string& changes) {
  // Waited for, so that the texts are read before they go.
  MAIN_THREAD_EM_ASM({ Module.screenText.show(UTF8ToString($0), UTF8ToString($1)); }, rows.c_str(), changes.c_str());
}
