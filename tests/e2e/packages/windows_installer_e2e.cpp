// The Windows installer as a user meets it, under Wine in a private X server: installed silently, its files
// (the program the same bytes as the ZIP's), Start-menu entries and uninstall entry in place, the installed
// board started and closed, a failed start's message beside it, and the quiet uninstall leaving nothing
// behind, in the folders or in the registry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "harness/wine_harness.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// The installer to check; the test skips without it.
constexpr const char* kInstallerVariable = "DISPATCH_WINDOWS_INSTALLER";
// What else the package check knows of it, each left out where unset: the executable the ZIP ships, and the
// contact and project address its uninstall entry names (none where empty).
constexpr const char* kShippedExecutableVariable = "DISPATCH_WINDOWS_SHIPPED_EXECUTABLE";
constexpr const char* kContactVariable = "DISPATCH_WINDOWS_CONTACT";
constexpr const char* kHomepageVariable = "DISPATCH_WINDOWS_HOMEPAGE";

const std::string kInstallFolder = "C:\\Program Files\\Dispatch board";
const std::set<std::string> kInstalledFiles{"COPYING.txt", "README.txt", "THIRD-PARTY.txt", "Uninstall.exe",
                                            "dispatch-board.exe"};
const std::string kUninstallKey = "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Dispatch board";
// Where the installer keeps the install folder for the next installer, under the vendor's key.
const std::string kVendorKey = "HKLM\\Software\\Dispatch board developers";

// The board's client area inside the frame that Wine draws itself where no window manager runs.
constexpr int kFrameLeftPixels = 3;
constexpr int kFrameTopPixels = 22;
constexpr int kClientWidthPixels = 640;
constexpr int kClientHeightPixels = 480;

std::string FileText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A setting from the environment; nullopt where it is unset or empty.
std::optional<std::string> Setting(const char* variable) {
  const char* value = std::getenv(variable);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return value;
}

std::set<std::string> FileNames(const fs::path& folder) {
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

// A folder of its own under the system's temporary folder, removed at destruction.
class ScratchFolder {
 public:
  ScratchFolder()
      : path(fs::temp_directory_path() / ("dispatch-board-wine-" + std::to_string(std::random_device()()))) {
    fs::create_directory(path);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
  const fs::path path;
};

// The harness's Wine prefix, made in a folder of the test's own (the template with it), on the test's
// display: one Windows installation, ended and removed at destruction with every process still running in
// it.
class WineInstallation {
 public:
  explicit WineInstallation(const xharness::XServer& xServer) : server(xServer), prefix(work.path.string()) {}

  // A Windows program or command line started in the prefix; environment entries as for ProgramRun.
  std::unique_ptr<xharness::ProgramRun> start(const std::vector<std::string>& commandLine,
                                              const std::vector<std::string>& environment = {}) const {
    return std::make_unique<xharness::ProgramRun>("wine", commandLine, prefix.environment(server, environment));
  }

  // Where a Windows path "C:\..." lies in the prefix.
  fs::path hostPath(const std::string& windowsPath) const {
    std::string relative = windowsPath.substr(3);
    std::replace(relative.begin(), relative.end(), '\\', '/');
    return fs::path(prefix.hostPath(relative, "")).parent_path();
  }

  bool hasRegistryKey(const std::string& key) const {
    const auto query = start({"reg", "query", key});
    return query->waitExit(60s) == 0;
  }

  // A value of the uninstall entry of that type, as Windows' list of installed programs reads it, in reg's
  // words (a REG_DWORD as "0x1"); nullopt when the entry or the value is missing or of another type.
  std::optional<std::string> uninstallValue(const std::string& name, const std::string& type = "REG_SZ") const {
    const auto query = start({"reg", "query", kUninstallKey, "/v", name});
    if (query->waitExit(60s) != 0) return std::nullopt;
    std::istringstream lines(query->stdoutText());
    const std::string marker = "    " + name + "    " + type + "    ";
    for (std::string line; std::getline(lines, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.starts_with(marker)) return line.substr(marker.size());
    }
    return std::nullopt;
  }

 private:
  const xharness::XServer& server;
  const ScratchFolder work;
  const xharness::WinePrefix prefix;
};

bool ClientAreaShowsMoreThanBlack(const xharness::WindowPixels& frame) {
  if (frame.width < kFrameLeftPixels + kClientWidthPixels || frame.height < kFrameTopPixels + kClientHeightPixels)
    return false;
  for (int y = kFrameTopPixels; y < kFrameTopPixels + kClientHeightPixels; ++y)
    for (int x = kFrameLeftPixels; x < kFrameLeftPixels + kClientWidthPixels; ++x)
      if (frame.at(x, y) != 0) return true;
  return false;
}

TEST(WindowsInstaller, InstallsSilentlyRunsTheBoardAndUninstallsWithoutATrace) {
  const char* installerPath = std::getenv(kInstallerVariable);
  if (installerPath == nullptr || *installerPath == '\0') GTEST_SKIP() << kInstallerVariable << " is not set";
  ASSERT_TRUE(fs::is_regular_file(installerPath)) << installerPath;

  xharness::XServer x;
  const WineInstallation wine(x);
  const auto install = wine.start({fs::absolute(installerPath).string(), "/S"});
  ASSERT_EQ(install->waitExit(180s), 0) << install->stderrText();

  const fs::path installed = wine.hostPath(kInstallFolder);
  ASSERT_TRUE(fs::is_directory(installed)) << "nothing installed in " << kInstallFolder;
  EXPECT_EQ(FileNames(installed), kInstalledFiles);
  if (const std::optional<std::string> shipped = Setting(kShippedExecutableVariable)) {
    EXPECT_TRUE(FileText(installed / "dispatch-board.exe") == FileText(*shipped))
        << "the installed program is not the one the ZIP ships, " << *shipped;
  }

  // Each Start-menu entry names its target by the target's full path.
  const fs::path menu = wine.hostPath("C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Dispatch board");
  struct MenuEntry {
    std::string link;
    std::string target;
  };
  const std::vector<MenuEntry> entries{
      {"Dispatch board.lnk", "dispatch-board.exe"}, {"Read me.lnk", "README.txt"}, {"Uninstall.lnk", "Uninstall.exe"}};
  ASSERT_TRUE(fs::is_directory(menu)) << "no Start-menu folder";
  std::set<std::string> links;
  for (const MenuEntry& entry : entries) {
    links.insert(entry.link);
    EXPECT_NE(FileText(menu / entry.link).find(kInstallFolder + "\\" + entry.target), std::string::npos)
        << entry.link << " does not lead to " << entry.target;
  }
  EXPECT_EQ(FileNames(menu), links);

  EXPECT_EQ(wine.uninstallValue("DisplayName"), "Dispatch board");
  EXPECT_EQ(wine.uninstallValue("DisplayVersion"), DISPATCH_VERSION);
  EXPECT_EQ(wine.uninstallValue("DisplayIcon"), kInstallFolder + "\\dispatch-board.exe");
  EXPECT_EQ(wine.uninstallValue("InstallLocation"), kInstallFolder);
  EXPECT_EQ(wine.uninstallValue("NoModify", "REG_DWORD"), "0x1");
  EXPECT_EQ(wine.uninstallValue("NoRepair", "REG_DWORD"), "0x1");
  {
    // In KiB, as the list shows it: the installed files' size, rounded down.
    uintmax_t installedBytes = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(installed)) installedBytes += entry.file_size();
    const std::optional<std::string> size = wine.uninstallValue("EstimatedSize", "REG_DWORD");
    ASSERT_TRUE(size) << "no EstimatedSize as a number";
    EXPECT_EQ(std::stoull(*size, nullptr, 16), installedBytes / 1024) << *size;
  }
  EXPECT_EQ(wine.uninstallValue("Contact"), Setting(kContactVariable));
  EXPECT_EQ(wine.uninstallValue("URLInfoAbout"), Setting(kHomepageVariable));
  const std::string uninstaller = kInstallFolder + "\\Uninstall.exe";
  EXPECT_EQ(wine.uninstallValue("UninstallString"), "\"" + uninstaller + "\"");
  ASSERT_EQ(wine.uninstallValue("QuietUninstallString"), "\"" + uninstaller + "\" /S");

  {
    SCOPED_TRACE("the installed board, started and closed");
    const auto board = wine.start({kInstallFolder + "\\dispatch-board.exe"});
    const auto window = x.findWindow("Untitled", 60s);
    ASSERT_TRUE(window) << "no window \"Untitled\"";
    EXPECT_TRUE(xharness::waitUntil(
        [&] {
          const auto frame = x.windowPixels(*window);
          return frame && ClientAreaShowsMoreThanBlack(*frame);
        },
        30s))
        << "the board drew nothing";
    ASSERT_TRUE(x.closeWindow(*window));
    EXPECT_EQ(board->waitExit(30s), 0) << board->stderrText();
    // An end without anything to report leaves no stream files behind.
    EXPECT_EQ(FileNames(installed), kInstalledFiles);
  }
  {
    SCOPED_TRACE("a start that fails, its message beside the installed program");
    const auto board = wine.start({kInstallFolder + "\\dispatch-board.exe"}, {"SDL_VIDEODRIVER=none-such"});
    EXPECT_EQ(board->waitExit(60s), 100) << board->stderrText();
    EXPECT_TRUE(FileText(installed / "stderr.txt").starts_with("Unable to init SDL: "))
        << FileText(installed / "stderr.txt");
  }

  // As the list of installed programs runs its quiet uninstall. The uninstaller hands its work to a copy of
  // itself and ends at once, so what it removes goes some time after.
  const auto uninstall = wine.start({uninstaller, "/S"});
  EXPECT_EQ(uninstall->waitExit(60s), 0) << uninstall->stderrText();
  EXPECT_TRUE(xharness::waitUntil([&] { return !fs::exists(installed) && !fs::exists(menu); }, 60s))
      << "left behind: " << (fs::exists(installed) ? installed : menu);
  EXPECT_FALSE(wine.hasRegistryKey(kUninstallKey)) << "the uninstall entry stays";
  EXPECT_FALSE(wine.hasRegistryKey(kVendorKey)) << "the vendor's key stays";
}

}  // namespace
