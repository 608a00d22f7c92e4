// A board whose window is an X window, driven and read back through the X server: the Linux build's
// window, and the Windows build's under Wine, whose X window is the frame that Wine draws around the
// board's client area.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "e2e/board/board_driver.h"
#include "harness/xserver_harness.h"

namespace e2e {

// The captions of the board's boxes.
constexpr const char* kBoxCaptions = "(Unhandled|Critical) Error #[0-9]+";

class XWindowBoard : public BoardDriver {
 public:
  XWindowBoard() = default;
  // On Xorg offering these full-screen video modes instead of Xvfb.
  explicit XWindowBoard(const std::vector<xharness::VideoMode>& videoModes) : x(videoModes) {}

  bool windowOpen() override;
  bool focus() override;
  std::optional<Picture> shoot() override;
  bool type(const std::string& text) override;
  bool flood(const std::string& text) override;
  bool press(Key key, unsigned modifiers) override;
  bool close() override;
  bool boxOpen() override;

  xharness::XServer& server() { return x; }
  // The board's X window, once waitWindow has found it.
  xharness::WindowId boardWindow() const { return *window; }

 protected:
  // The board's window and the part of it that is the board's screen (the whole window when none is
  // named); gives it the keyboard focus.
  bool found(xharness::WindowId boardWindow, std::optional<xharness::PixelArea> client = std::nullopt);
  // Gives a window of the program the keyboard focus.
  virtual bool focusOn(xharness::WindowId target) { return x.focus(target); }

  xharness::XServer x;
  std::optional<xharness::WindowId> window;
  std::optional<xharness::PixelArea> screen;
};

}  // namespace e2e
