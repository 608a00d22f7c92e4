// The desktop's scale on X11: the toolkit's GDK_SCALE where it is set, else the X server's Xft.dpi.
#include <X11/Xlib.h>
#include <X11/Xresource.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/platform.h"

namespace {

constexpr double kBaseDpi = 96;

// A whole number from 1 up, in digits alone; 0 for anything else.
int WholeScale(std::string_view text) {
  int scale = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), scale);
  return error == std::errc() && end == text.data() + text.size() && scale >= 1 ? scale : 0;
}

// The desktop puts its resources on the X server's root window, which Xlib reads as it connects;
// a desktop set to 192 dpi there asks for twice the size of 96.
int XftDpiScale() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return 1;
  int scale = 1;
  if (const char* resources = XResourceManagerString(display); resources != nullptr) {
    XrmInitialize();
    XrmDatabase database = XrmGetStringDatabase(resources);
    char* type = nullptr;
    XrmValue value{};
    if (database != nullptr && XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr != nullptr &&
        type != nullptr && std::strcmp(type, "String") == 0) {
      const double dpi = std::strtod(value.addr, nullptr);
      if (std::isfinite(dpi)) scale = std::max(1, static_cast<int>(std::min(dpi / kBaseDpi, 1000.0)));
    }
    if (database != nullptr) XrmDestroyDatabase(database);
  }
  XCloseDisplay(display);
  return scale;
}

int ReadDesktopScale() {
  const char* gdkScale = std::getenv("GDK_SCALE");
  if (gdkScale != nullptr) {
    if (const int scale = WholeScale(gdkScale); scale != 0) return scale;
  }
  return XftDpiScale();
}

}  // namespace

int Platform_DesktopScale() {
  static const int scale = ReadDesktopScale();
  return scale;
}
