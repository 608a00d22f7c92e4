// A Windows program that ends as the launcher's own tests ask it to, one way a run:
//   launcher_probe.exe exit CODE   ends with the exit code CODE
//   launcher_probe.exe crash       writes through a null pointer, an exception that nothing handles
//   launcher_probe.exe box         shows a notice box captioned "Launcher Probe" whose text holds a
//                                  backslash, a tab and a line end, and ends with 0 once it is answered
#include <windows.h>

#include <cstdlib>
#include <cstring>

int main(int argc, char* argv[]) {
  if (argc == 3 && std::strcmp(argv[1], "exit") == 0) ExitProcess(static_cast<UINT>(std::strtoul(argv[2], nullptr, 0)));
  if (argc == 2 && std::strcmp(argv[1], "crash") == 0) {
    volatile int* nowhere = nullptr;
    *nowhere = 1;
  }
  if (argc == 2 && std::strcmp(argv[1], "box") == 0) {
    MessageBoxA(nullptr, "C:\\probe\ttab\nsecond line", "Launcher Probe", MB_OK);
    return 0;
  }
  return 2;
}
