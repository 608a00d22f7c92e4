// The X server with a list of video modes: Xorg's dummy driver, configured in a folder of its own.
#pragma once

#include <string>
#include <vector>

namespace xharness::detail {

struct ModeSize {
  int width;
  int height;
};

// A temporary folder with the configuration file for the modes and room for the server's log;
// removed with everything in it at destruction.
class XorgDummyFolder {
 public:
  explicit XorgDummyFolder(const std::vector<ModeSize>& modes);
  ~XorgDummyFolder();
  XorgDummyFolder(const XorgDummyFolder&) = delete;
  XorgDummyFolder& operator=(const XorgDummyFolder&) = delete;

  std::string configFile() const { return folder + "/xorg.conf"; }
  std::string logFile() const { return folder + "/xorg.log"; }

 private:
  std::string folder;
};

}  // namespace xharness::detail
