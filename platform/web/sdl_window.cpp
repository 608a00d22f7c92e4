// The page after Yes in an error dialog in full screen: it leaves the browser's full screen, which the
// display's cycle then follows back to the window.
#include <emscripten/emscripten.h>

#include "platform/platform.h"

void Platform_MaximiseWindow() {
  MAIN_THREAD_ASYNC_EM_ASM({ Module.page.leaveFullScreen(); });
}
