// Xorg's dummy driver offering exactly the video modes a test asks for, as a real monitor's list.
#include "harness/xorg_dummy_config.h"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace xharness::detail {
namespace {

// Every mode line runs at the one line rate the monitor accepts, which none of the server's built-in
// modes has, so that the list holds the asked-for modes and no others.
constexpr int kLineRateHz = 40000;
constexpr int kHorizontalBlankPixels = 160;
constexpr int kVerticalBlankLines = 30;

std::string modeName(const ModeSize& mode) { return std::to_string(mode.width) + "x" + std::to_string(mode.height); }

std::string modeLine(const ModeSize& mode) {
  const int totalWidth = mode.width + kHorizontalBlankPixels;
  const int totalHeight = mode.height + kVerticalBlankLines;
  std::ostringstream line;
  line << "  Modeline \"" << modeName(mode) << "\" " << static_cast<double>(totalWidth) * kLineRateHz / 1e6 << ' '
       << mode.width << ' ' << mode.width + 16 << ' ' << mode.width + 96 << ' ' << totalWidth << ' ' << mode.height
       << ' ' << mode.height + 3 << ' ' << mode.height + 9 << ' ' << totalHeight << '\n';
  return line.str();
}

std::string configText(const std::vector<ModeSize>& modes) {
  int width = 0;
  int height = 0;
  std::string lines;
  std::string names;
  for (const ModeSize& mode : modes) {
    width = std::max(width, mode.width);
    height = std::max(height, mode.height);
    lines += modeLine(mode);
    names += " \"" + modeName(mode) + "\"";
  }
  // No input devices of its own: keys and the pointer come through the XTEST extension alone.
  return "Section \"ServerFlags\"\n"
         "  Option \"AutoAddDevices\" \"false\"\n"
         "  Option \"AutoEnableDevices\" \"false\"\n"
         "  Option \"DontVTSwitch\" \"true\"\n"
         "EndSection\n"
         "Section \"Device\"\n"
         "  Identifier \"dummy\"\n"
         "  Driver \"dummy\"\n"
         "  VideoRam 65536\n"
         "EndSection\n"
         "Section \"Monitor\"\n"
         "  Identifier \"monitor\"\n"
         "  HorizSync 39.9-40.1\n"
         "  VertRefresh 10.0-200.0\n" +
         lines +
         "EndSection\n"
         "Section \"Screen\"\n"
         "  Identifier \"screen\"\n"
         "  Device \"dummy\"\n"
         "  Monitor \"monitor\"\n"
         "  DefaultDepth 24\n"
         "  SubSection \"Display\"\n"
         "    Depth 24\n"
         "    Modes" +
         names + "\n    Virtual " + std::to_string(width) + " " + std::to_string(height) +
         "\n"
         "  EndSubSection\n"
         "EndSection\n";
}

}  // namespace

XorgDummyFolder::XorgDummyFolder(const std::vector<ModeSize>& modes) {
  const char* temporary = std::getenv("TMPDIR");
  std::string pattern = std::string(temporary != nullptr && *temporary != '\0' ? temporary : "/tmp") + "/xorg-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("cannot create a folder for Xorg: " + std::string(std::strerror(errno)));
  }
  folder = pattern;
  std::ofstream(configFile()) << configText(modes);
}

XorgDummyFolder::~XorgDummyFolder() {
  // The log and the server's copy of an older log, whatever it left there.
  if (DIR* entries = opendir(folder.c_str())) {
    while (const dirent* entry = readdir(entries)) {
      if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
        unlink((folder + "/" + entry->d_name).c_str());
      }
    }
    closedir(entries);
  }
  rmdir(folder.c_str());
}

}  // namespace xharness::detail
