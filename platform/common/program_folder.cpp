// Entering the program's folder, the same on every system once the folder is known.
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/platform.h"

void Platform_EnterProgramFolder() {
  const std::string folder = Platform_ProgramFolder();
  if (folder.empty()) return;
  // The folder's name is UTF-8 on every system; the path library hands it to the system in the
  // system's own form (UTF-16 on Windows, so that a name outside the code page is entered too).
  const std::filesystem::path path(std::u8string(folder.begin(), folder.end()));
  std::error_code failed;  // ignored: the program runs on from where it was started
  std::filesystem::current_path(path, failed);
}
