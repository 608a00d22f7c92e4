// The Linux build's board in an X server of its own, on the SDL 1.2 library that the loader finds (the
// one it is built with, or sdl12-compat where LD_LIBRARY_PATH names its folder). Its boxes are the
// program's own X windows, found by their captions and told apart by their pictures; their texts are
// drawn, not read.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "e2e/x11/x_window_board.h"

namespace e2e {

class X11Board : public XWindowBoard {
 public:
  using XWindowBoard::XWindowBoard;

  // The desktop's scale, where it is not 1, is the X server's Xft.dpi resource when the board starts.
  void start(const Start& start) override;
  bool waitWindow() override;
  bool windowShown() override;
  std::optional<Box> waitBox(Milliseconds deadline) override;
  bool answerBox(Key key) override;
  std::optional<End> waitEnd(Milliseconds deadline) override;
  std::optional<std::string> waitAnswer(Milliseconds deadline) override;
  std::optional<double> processorSeconds() override;
  std::optional<Streams> streams() override;
  std::string log() override;

  // The program, once started.
  xharness::ProgramRun& program() { return *run; }

 private:
  std::optional<xharness::ProgramRun> run;
  std::optional<xharness::WindowId> pendingBox;
  std::optional<Picture> pendingPicture;
  std::optional<Picture> answeredPicture;
};

// A box window whose picture, once settled, differs from before (another report, perhaps in the same
// window), or the first one when there is nothing before; its settled picture in shown.
std::optional<xharness::WindowId> NextBoxWindow(const xharness::XServer& x, const std::string& captionPattern,
                                                const std::optional<Picture>& before, std::optional<Picture>& shown,
                                                Milliseconds deadline);

}  // namespace e2e
