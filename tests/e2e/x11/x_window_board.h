// A board whose window is an X window, driven and read back through the X server: the Linux build's
// window, and the Windows build's under Wine, whose X window is the frame that Wine draws around the
// board's client area.
#pragma once

#include <memory>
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
  // In an X server of the desktop's size: an Xvfb, or Xorg where the desktop names full-screen video modes.
  explicit XWindowBoard(const Desktop& desktop = {});

  bool windowOpen() override;
  bool focus() override;
  std::optional<Picture> shoot() override;
  std::optional<Picture> shootAsShown() override;
  std::optional<Picture> shootScreen() override;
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

  const Desktop desktop;
  const std::unique_ptr<xharness::XServer> ownServer;
  xharness::XServer& x;
  std::optional<xharness::WindowId> window;
  std::optional<xharness::PixelArea> screen;
};

}  // namespace e2e
