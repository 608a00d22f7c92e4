// Replacing the screen by a new page, shared by mode selection and the text-height switch.
#pragma once

// Replaces the start-up text screen by a text page of the given number of 80-column rows,
// all blank; the cursor and colours start afresh.
void Screen_SwitchTextRows(int rows);
