// The Windows build's board under Wine in an X server of its own: installed into a Wine prefix of its own,
// run through the launcher, which reports its windows' texts and layout and its whole exit code; its
// screen read inside the frame that Wine draws. It writes its standard streams to files beside itself.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "e2e/x11/x_window_board.h"
#include "harness/wine_harness.h"

namespace e2e {

class WindowsBoard : public XWindowBoard {
 public:
  void start(const Start& start) override;
  // Runs windowsProgram, a path in the prefix as Windows programs see it, which lies in the prefix's folder
  // C:\folder; environment entries are added to Wine's.
  void run(const std::string& windowsProgram, const std::string& folder, const std::vector<std::string>& arguments,
           const std::vector<std::string>& environment);
  bool waitWindow() override;
  bool windowShown() override;
  std::optional<Box> waitBox(Milliseconds deadline) override;
  bool answerBox(Key key) override;
  std::optional<End> waitEnd(Milliseconds deadline) override;
  std::optional<Streams> streams() override;
  std::string log() override;

  xharness::WinePrefix& prefix() { return wine; }
  // Where the board's screen lies in Wine's frame, once waitWindow has found it.
  const xharness::PixelArea& client() const { return *screen; }

 private:
  xharness::WinePrefix wine{WINE_WORK_FOLDER};
  std::optional<xharness::WindowsProgramRun> launched;
  std::string programFolder;
  size_t boxesAnswered = 0;
  std::optional<std::string> pendingCaption;
};

}  // namespace e2e
