// The web build's page measured in headless Chromium beside the native board of the same run: passes
// a second against the native board's, the page's own thread while the board runs untouched, the time
// to its first picture, the size of what a browser fetches, and the board at a pace: how near its clock
// keeps to it and what processor time its page's process takes.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "harness/xserver_harness.h"

namespace web {

using PassRateReport = double(const std::function<std::optional<xharness::WindowPixels>()>& read);

// Serves the page's folder, opens it and prints the figures; nativeRate is the native board's passes
// a second, measured by reportPassRate as here.
void ReportPage(const std::string& folder, double nativeRate, PassRateReport* reportPassRate);

}  // namespace web
