// Input-method editor support, as far as start-up needs it: the composition strip and the init.
#pragma once

// Creates the 2048 × 32 pixel, 32-bit surface of the composition strip; false on failure.
bool InputMethod_CreateCompositionStrip();

// Prepares the input-method editor; non-zero on failure. The board composes no text.
int InputMethod_Init();
