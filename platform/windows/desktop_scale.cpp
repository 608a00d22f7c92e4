// The desktop's scale on Windows: the DPI of the monitor that SDL's window is on.
#include <windows.h>

#include <algorithm>

#include "platform/platform.h"
#include "platform/windows/windows_sdl_window.h"

namespace {

constexpr UINT kBaseDpi = 96;

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);

// Windows 10 (1607) and later know each monitor's DPI; older systems have one DPI for the whole screen.
GetDpiForWindowFunction DpiForWindowFunction() {
  static const GetDpiForWindowFunction function = [] {
    const HMODULE user = GetModuleHandleW(L"user32.dll");
    const FARPROC found = user != nullptr ? GetProcAddress(user, "GetDpiForWindow") : nullptr;
    return reinterpret_cast<GetDpiForWindowFunction>(reinterpret_cast<void (*)()>(found));
  }();
  return function;
}

UINT ScreenDpi() {
  const HDC screen = GetDC(nullptr);
  if (screen == nullptr) return kBaseDpi;
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? static_cast<UINT>(dpi) : kBaseDpi;
}

}  // namespace

// The manifest makes the program aware of each monitor's DPI, so the system does not scale its window:
// the picture's scale follows the monitor instead, and a window moved to another one is asked again.
int Platform_DesktopScale() {
  UINT dpi = 0;
  const HWND window = Windows_SdlWindow();
  if (const GetDpiForWindowFunction dpiForWindow = DpiForWindowFunction();
      dpiForWindow != nullptr && window != nullptr) {
    dpi = dpiForWindow(window);
  }
  if (dpi == 0) dpi = ScreenDpi();
  return std::max(1, static_cast<int>(dpi / kBaseDpi));
}
