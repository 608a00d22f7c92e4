// The page's key events before SDL's are read: each comes with the character of its key value already.
#include "platform/platform.h"

void Platform_PrepareKeyEvents() {}
