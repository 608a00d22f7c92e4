// Creating the program's two worker threads, in a file apart so that a test build can refuse one.
#pragma once

#include <SDL/SDL_thread.h>

// A new thread running entry(nullptr); nullptr when the system makes none (SDL_GetError says why).
SDL_Thread* Program_CreateThread(int (*entry)(void*));
