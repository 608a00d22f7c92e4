// The test's own Wine prefix: the template made once in the work folder, the clone, its service, its removal.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "harness/child_process.h"
#include "harness/wine_harness.h"

namespace xharness {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Making a prefix copies some 700 MB of Windows libraries; on a loaded machine it takes a while.
constexpr Milliseconds kMakeTimeout = 300s;
constexpr Milliseconds kToolTimeout = 60s;
// The service stays up 30 s after its last program: long enough for the gap between two programs of one test,
// short enough that one left behind by a test process that crashed goes away soon after the programs it served.
constexpr const char* kServiceLinger = "-p30";

// Wine's environment as the project's scripts have it: the entries of its exports, NAME='value'.
const std::vector<std::string>& ProjectWineEntries() {
  static const std::vector<std::string> entries = [] {
    std::ifstream file(WINE_ENVIRONMENT);
    if (!file) throw std::runtime_error("cannot read " + std::string(WINE_ENVIRONMENT));
    std::vector<std::string> read;
    const std::string exported = "export ";
    for (std::string line; std::getline(file, line);) {
      if (line.rfind(exported, 0) != 0) continue;
      std::string entry = line.substr(exported.size());
      const size_t equals = entry.find('=');
      if (equals == std::string::npos || entry.size() < equals + 3 || entry[equals + 1] != '\'' ||
          entry.back() != '\'') {
        throw std::runtime_error("not NAME='value' in " + std::string(WINE_ENVIRONMENT) + ": " + line);
      }
      read.push_back(entry.substr(0, equals + 1) + entry.substr(equals + 2, entry.size() - equals - 3));
    }
    return read;
  }();
  return entries;
}

std::vector<std::string> WineEntries(const fs::path& prefix, const fs::path& temporary) {
  std::vector<std::string> entries = ProjectWineEntries();
  entries.push_back("WINEPREFIX=" + prefix.string());
  // Wine's service keeps its socket in a folder of the temporary folder: one of the prefix's own, so that
  // removing the prefix leaves nothing behind.
  entries.push_back("TMPDIR=" + temporary.string());
  return entries;
}

void Run(const std::string& tool, const std::vector<std::string>& arguments,
         const std::vector<std::string>& environment, Milliseconds timeout) {
  const detail::ToolResult result = detail::runTool(tool, arguments, environment, timeout);
  if (result.status != 0) throw std::runtime_error(tool + " failed while making a Wine prefix:\n" + result.output);
}

// Made in a folder of its own and renamed when whole, so that a test that was cut short leaves no half template.
void MakeTemplate(const fs::path& work, const fs::path& templateFolder) {
  const fs::path partial = work / "template.partial";
  const fs::path temporary = work / "template.tmp";
  fs::remove_all(partial);
  fs::create_directories(temporary);
  std::vector<std::string> environment = WineEntries(partial, temporary);
  environment.emplace_back("DISPLAY");  // made without a display: nothing in it may depend on one
  // The project's one recipe, which scripts/wine-run.sh follows too.
  Run(WINE_PREFIX_RECIPE, {partial.string()}, environment, kMakeTimeout);
  Run("wineserver", {"-w"}, environment, kToolTimeout);  // the registry is written out when the service ends
  // Names the service's socket folder, which every clone must make for itself.
  fs::remove(partial / "wineserver");
  fs::remove_all(temporary);
  fs::rename(partial, templateFolder);
}

// Tests that start together wait for the first one's template.
void EnsureTemplate(const fs::path& work, const fs::path& templateFolder) {
  fs::create_directories(work);
  const int lock = open((work / "template.lock").c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0644);
  if (lock < 0 || flock(lock, LOCK_EX) != 0) throw std::runtime_error("cannot lock " + work.string());
  try {
    if (!fs::exists(templateFolder)) MakeTemplate(work, templateFolder);
  } catch (...) {
    close(lock);
    throw;
  }
  close(lock);
}

// The libraries are shared with the template as hard links: Wine only reads them. The registry files, which
// the service rewrites, are copies of the clone's own.
void Clone(const fs::path& templateFolder, const fs::path& clone) {
  fs::copy(templateFolder, clone,
           fs::copy_options::recursive | fs::copy_options::copy_symlinks | fs::copy_options::create_hard_links);
  for (const fs::directory_entry& entry : fs::directory_iterator(templateFolder)) {
    if (entry.path().extension() != ".reg") continue;
    const fs::path copy = clone / entry.path().filename();
    fs::remove(copy);
    fs::copy_file(entry.path(), copy);
  }
  fs::create_directories(clone / "tmp");
}

fs::path NewFolder(const fs::path& work) {
  std::string pattern = (work / "prefix-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a folder in " + work.string());
  return pattern;
}

}  // namespace

WinePrefix::WinePrefix(const std::string& workFolder) {
  const fs::path work = fs::absolute(workFolder);
  const fs::path templateFolder = work / "template";
  EnsureTemplate(work, templateFolder);
  const fs::path clone = NewFolder(work);
  folder = clone.string();
  try {
    Clone(templateFolder, clone);
    Run("wineserver", {kServiceLinger}, WineEntries(clone, clone / "tmp"), kToolTimeout);
  } catch (...) {
    fs::remove_all(clone);
    throw;
  }
}

WinePrefix::~WinePrefix() {
  detail::runTool("wineserver", {"-k"}, WineEntries(folder, fs::path(folder) / "tmp"), kToolTimeout);
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

std::vector<std::string> WinePrefix::environment(const XServer& x, const std::vector<std::string>& extra) const {
  std::vector<std::string> entries = x.environment(WineEntries(folder, fs::path(folder) / "tmp"));
  entries.insert(entries.end(), extra.begin(), extra.end());
  return entries;
}

std::string WinePrefix::install(const std::string& file, const std::string& folderName) const {
  const fs::path target = fs::path(hostPath(folderName, fs::path(file).filename().string()));
  fs::create_directories(target.parent_path());
  fs::copy_file(file, target, fs::copy_options::overwrite_existing);
  return "C:\\" + folderName + "\\" + target.filename().string();
}

std::string WinePrefix::hostPath(const std::string& folderName, const std::string& fileName) const {
  return (fs::path(folder) / "drive_c" / folderName / fileName).string();
}

bool WinePrefix::setDpi(const XServer& x, int dpi) const {
  const detail::ToolResult result = detail::runTool("wine",
                                                    {"reg", "add", "HKCU\\Control Panel\\Desktop", "/v", "LogPixels",
                                                     "/t", "REG_DWORD", "/d", std::to_string(dpi), "/f"},
                                                    environment(x), kToolTimeout);
  return result.status == 0;
}

}  // namespace xharness
