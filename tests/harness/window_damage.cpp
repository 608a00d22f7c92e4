// The parts of a window that the X server reports drawn (the DAMAGE extension), grouped into updates.
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "harness/xserver_harness.h"

namespace xharness {

namespace {

// A program's update is a few drawing requests made one after another; its next update comes a
// presentation later, tens of milliseconds on.
constexpr Time kUpdateGapMs = 4;

// The share of a width x height window that the rectangles cover, each pixel counted once.
double CoveredShare(const std::vector<XRectangle>& areas, int width, int height) {
  std::vector<bool> covered(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (const XRectangle& area : areas) {
    for (int y = std::max(0, int{area.y}); y < std::min(height, area.y + area.height); ++y)
      for (int x = std::max(0, int{area.x}); x < std::min(width, area.x + area.width); ++x)
        covered[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = true;
  }
  return static_cast<double>(std::count(covered.begin(), covered.end(), true)) / static_cast<double>(covered.size());
}

}  // namespace

std::optional<std::vector<double>> XServer::windowUpdateShares(WindowId window, Milliseconds duration) const {
  // A connection of its own, whose events are these reports alone.
  Display* display = XOpenDisplay(this->display().c_str());
  if (display == nullptr) return std::nullopt;
  std::optional<std::vector<double>> shares;
  int eventBase = 0, errorBase = 0;
  XWindowAttributes attributes{};
  if (XDamageQueryExtension(display, &eventBase, &errorBase) && XGetWindowAttributes(display, window, &attributes)) {
    const Damage damage = XDamageCreate(display, window, XDamageReportRawRectangles);
    // The server first reports the whole window, its contents so far: not an update of the program's.
    XSync(display, False);
    while (XPending(display) != 0) {
      XEvent initial;
      XNextEvent(display, &initial);
    }
    std::vector<std::vector<XRectangle>> updates;
    Time lastReport = 0;
    const auto end = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < end) {
      if (XPending(display) == 0) {
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, 5);
        continue;
      }
      XEvent event;
      XNextEvent(display, &event);
      if (event.type != eventBase + XDamageNotify) continue;
      const auto& report = reinterpret_cast<const XDamageNotifyEvent&>(event);
      if (updates.empty() || report.timestamp - lastReport > kUpdateGapMs) updates.emplace_back();
      updates.back().push_back(report.area);
      lastReport = report.timestamp;
    }
    XDamageDestroy(display, damage);
    shares.emplace();
    for (const std::vector<XRectangle>& update : updates)
      shares->push_back(CoveredShare(update, attributes.width, attributes.height));
  }
  XCloseDisplay(display);
  return shares;
}

}  // namespace xharness
