// The web build's page measured in headless Chromium beside the native board of the same run: the
// size of what a browser fetches, the time to its first picture, the page's own thread while the board
// runs untouched, in rounds that alternate between the page and the native window, how often each
// shows the whole first screen and its passes a second, and the board at a pace: how near its clock
// keeps to it and what processor time its page's process takes.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "harness/xserver_harness.h"

namespace web {

// Serves the page's folder, opens it and prints the figures; shootNative reads the native board's
// window, which runs untouched beside it.
void ReportPage(const std::string& folder, const std::function<std::optional<xharness::WindowPixels>()>& shootNative);

}  // namespace web
