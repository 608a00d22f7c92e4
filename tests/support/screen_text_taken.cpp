/*
 * Answers the platform's screen-text query from a test's flag and discards the text.
 */
#include "support/screen_text_taken.h"

bool screenTextTaken = false;

bool Platform_TakesScreenText() { return screenTextTaken; }

void Platform_ShowScreenText(const std::string& /*rows*/, const std::string& /*changes*/) {}
