// The board's window in an end-to-end test: shot until it shows what is wanted, read back as text cells, and
// typed into through the X server. Which program runs, and how, is up to the fixture that derives from this.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "harness/xserver_harness.h"
#include "support/window_cells.h"

namespace board_window {

using namespace std::chrono_literals;

// Whatever a test waits for appears within this, even in a sanitizer build on a busy machine.
constexpr xharness::Milliseconds kAppearDeadline = 20s;
// The caption of the board's only reportable error.
constexpr const char* kErrorCaption = "Unhandled Error #5";

class WindowFixture : public ::testing::Test {
 protected:
  WindowFixture() = default;
  // On Xorg offering these full-screen video modes instead of Xvfb.
  explicit WindowFixture(const std::vector<xharness::VideoMode>& videoModes) : x(videoModes) {}

  // A picture of the board's screen: here the whole window, which is all client area.
  virtual std::optional<xharness::WindowPixels> Shoot() const { return x.windowPixels(*window); }

  // Shoots the window until a picture of the board's size satisfies wanted, or the deadline passes.
  // A shot may catch a pass half drawn, so one that does not satisfy is simply taken again.
  template <class Wanted>
  bool ShootUntil(Wanted wanted, xharness::Milliseconds deadline = kAppearDeadline) {
    return xharness::waitUntil(
        [&] {
          lastPicture = Shoot();
          return lastPicture && lastPicture->width == window_cells::kWidth &&
                 lastPicture->height == window_cells::kHeight && wanted(*lastPicture);
        },
        deadline, 50ms);
  }

  bool ShowsText(int row, int column, const std::string& text, xharness::Milliseconds deadline = kAppearDeadline) {
    return ShootUntil(
        [&](const xharness::WindowPixels& picture) {
          return window_cells::TextOf(picture, row, column, static_cast<int>(text.size())) == text;
        },
        deadline);
  }

  bool ShowsMarkAt(int row, int column, xharness::Milliseconds deadline = kAppearDeadline) {
    return ShootUntil([&](const xharness::WindowPixels& picture) { return IsMark(picture, row, column); }, deadline);
  }

  static bool IsMark(const xharness::WindowPixels& picture, int row, int column) {
    const window_cells::WindowCell cell = window_cells::CellOf(picture, row, column);
    return cell.character == 'O' && cell.color == expected::kRed;
  }

  // The clock field of a picture, "CLOCK - 1 : 0  0 " and the like.
  static std::string ClockOf(const xharness::WindowPixels& picture) { return window_cells::TextOf(picture, 1, 28, 18); }

  // Rows of the last picture, for a failure message.
  std::string Rows(int firstRow, int lastRow) const {
    if (!lastPicture || lastPicture->width != window_cells::kWidth) return " no picture of the board";
    std::string text;
    for (int row = firstRow; row <= lastRow; ++row) text += "\n" + window_cells::TextOf(*lastPicture, row, 1, 80);
    return text;
  }

  // Types a new call: "K", the slot number and Enter, then the place, the type and the units, each
  // ended by Enter.
  bool TypeCall(const std::string& slot, const std::array<std::string, 3>& texts) const {
    if (!x.type("K" + slot) || !x.key("Return")) return false;
    for (const std::string& text : texts) {
      if (!x.type(text) || !x.key("Return")) return false;
    }
    return true;
  }

  bool TypeErase(const std::string& slot) const { return x.type("L" + slot) && x.key("Return"); }

  // From row 12 at speed 1: speed 12, then up to row 0, where the cursor mark cannot be placed. The
  // report of line 116 follows.
  bool MoveTheCursorOffTheGrid() {
    return x.type("99999999999") && ShowsText(2, 28, expected::SpeedField(12)) && x.type("8");
  }

  // Types text into the focused window as fast as the X server takes it.
  bool TypeBurst(const std::string& text) const { return x.xdotool({"type", "--delay", "0", "--", text}); }

  xharness::XServer x;
  std::optional<xharness::WindowId> window;
  std::optional<xharness::WindowPixels> lastPicture;
};

}  // namespace board_window
