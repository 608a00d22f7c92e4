// The bell of code 7: a short tone on the sound output, started without waiting for it.
#pragma once

// Lets the bell sound: start-up allows it before the program thread exists. Without it the bell
// is silent, as in the runtime's headless tests.
void Bell_AllowSound();

// Starts a 783.99 Hz tone of 0.2 seconds and returns at once. The first ring once sound is
// allowed starts SDL's audio and opens the device; silent where none opens.
void Bell_Ring();
