// Creating the program's two worker threads.
#include "frame/private/thread_creation.h"

SDL_Thread* Program_CreateThread(int (*entry)(void*)) { return SDL_CreateThread(entry, nullptr); }
