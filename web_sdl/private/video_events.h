// What SDL's event pump takes into the video surface from the page.
#pragma once

// Main thread: a full screen that the page left by itself, for SDL's latest request of it, clears
// SDL_FULLSCREEN on the video surface, as the program sees the change.
void Web_FollowPageFullScreen();
