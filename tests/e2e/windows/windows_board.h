// The Windows build's board under Wine in an X server of its own: installed into a Wine prefix of its own,
// run through the launcher, which reports its windows' texts and layout and its whole exit code; its
// screen read inside the frame that Wine draws, or, under a window manager, in the window that the manager
// frames. It writes its standard streams to files beside itself.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "e2e/x11/x_window_board.h"
#include "harness/wine_harness.h"

namespace e2e {

class WindowsBoard : public XWindowBoard {
 public:
  using XWindowBoard::XWindowBoard;

  // The desktop's scale, where it is not 1, is the prefix's DPI when the board starts.
  void start(const Start& start) override;
  // Runs windowsProgram, a path in the prefix as Windows programs see it, which lies in the prefix's folder
  // C:\folder; environment entries are added to Wine's.
  void run(const std::string& windowsProgram, const std::string& folder, const std::vector<std::string>& arguments,
           const std::vector<std::string>& environment);
  // The other way a Linux user runs Wine: Wine's default window settings, the frames left to a window
  // manager (openbox). Before the program starts; false, with why in log(), when it cannot be set up.
  bool useWinesDefaultsUnderAWindowManager();
  bool waitWindow() override;
  bool windowShown() override;
  std::optional<Box> waitBox(Milliseconds deadline) override;
  bool answerBox(Key key) override;
  std::optional<End> waitEnd(Milliseconds deadline) override;
  std::optional<std::string> waitAnswer(Milliseconds deadline) override;
  std::optional<double> processorSeconds() override;
  std::optional<Streams> streams() override;
  std::string log() override;

  xharness::WinePrefix& prefix() { return wine; }
  // Where the board's screen lies in its X window while the board is in its window, once waitWindow has
  // found it: inside Wine's frame, or the whole window under a window manager.
  const xharness::PixelArea& windowArea() const { return inWindow; }
  // Reads the board's screen from area of its X window from now on: in full screen, the X window covers
  // the screen of the video mode with the board's picture in its middle.
  void readScreenAt(const xharness::PixelArea& area) { screen = area; }
  // Every window that the program has shown so far, as the launcher reported it.
  std::vector<xharness::WindowsWindow> windows() const;

 protected:
  // Under a window manager, the manager is asked to activate the window.
  bool focusOn(xharness::WindowId target) override;

 private:
  xharness::WinePrefix wine{WINE_WORK_FOLDER};
  std::optional<xharness::WindowsProgramRun> launched;
  std::string programFolder;
  size_t boxesAnswered = 0;
  std::optional<std::string> pendingCaption;
  bool windowManager = false;
  xharness::PixelArea inWindow;
  std::string problems;
};

}  // namespace e2e
