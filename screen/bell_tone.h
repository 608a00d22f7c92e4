// The bell of code 7: a short tone on the sound output, started without waiting for it.
#pragma once

// Starts a 783.99 Hz tone of 0.2 seconds and returns at once. Silent where SDL audio is not
// initialised or no audio device opens; the device is opened on the first ring.
void Bell_Ring();
