// The prompt that asks the operator for a random-number seed.
#pragma once

#include <cstdint>

// Prints the seed prompt and reads one number at it; the typed number rounded to a whole one.
// Ends the program thread when the frame stops during the prompt.
int32_t Input_AskForSeed();
