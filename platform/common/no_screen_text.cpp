// The screen's text where no screen reader takes it from the program (X11, Windows): the window shows
// the screen as a picture alone.
#include "platform/platform.h"

void Platform_ShowScreenText(const std::string& /*rows*/, const std::string& /*changes*/) {}

bool Platform_TakesScreenText() { return false; }
