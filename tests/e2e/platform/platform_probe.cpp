// The platform layer as a program meets it, for the tests in Xvfb. One mode per run:
//   question          the error question box; exits 10 for Yes, 20 for No, 30 for Failed
//   notice            a critical notice box; exits 40 once it is answered
//   question-window   the question box asked on a second thread at the first key press in the SDL window
//                     "Probe Window", which the main thread serves; exits with the answer's status when
//                     that window is closed
//   maximise          Platform_MaximiseWindow from a second thread at the first key press in "Probe Window";
//                     exits 0 when the window is closed
//   keys              prints each key's toggle and held state ("CapsLock 1 0") and exits 0
//   levels CODE...    prints for each X key code the characters of its layout's first four levels in
//                     hexadecimal, 0 for none ("24 71 51 40 0") and exits 0
#include <SDL/SDL.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/platform.h"

namespace {

constexpr int kUsageStatus = 2;
constexpr int kNoWindowStatus = 3;

int answerStatus(DialogAnswer answer) {
  switch (answer) {
    case DialogAnswer::Yes: return 10;
    case DialogAnswer::No: return 20;
    case DialogAnswer::Failed: return 30;
  }
  return 0;
}

int askQuestion() {
  return answerStatus(Platform_QuestionBox("Unhandled Error #5", "Line:116\nIllegal function call\nContinue?"));
}

// Serves an SDL window on this thread while work runs on a second one, the way the runtime's threads
// share the window and the platform. The work starts at the first key press in the window (SDL reports
// the focus as gained from the start, so a key is the one sign that the window really has it); the probe
// ends when the window is closed.
template <typename Work>
int withProbeWindow(Work work) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return kNoWindowStatus;
  SDL_Surface* screen = SDL_SetVideoMode(320, 200, 32, SDL_SWSURFACE);
  if (screen == nullptr) return kNoWindowStatus;
  SDL_WM_SetCaption("Probe Window", nullptr);
  SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0x80, 0));
  SDL_Flip(screen);
  std::atomic<int> status{0};
  std::atomic<bool> started{false};
  std::atomic<bool> closed{false};
  std::thread worker([&] {
    while (!started.load() && !closed.load()) SDL_Delay(10);
    if (started.load()) status.store(work());
  });
  for (bool open = true; open;) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
      open = open && event.type != SDL_QUIT;
      if (event.type == SDL_KEYDOWN) started.store(true);
    }
    SDL_Delay(10);
  }
  closed.store(true);
  worker.join();
  SDL_Quit();
  return status.load();
}

int printKeyStates() {
  const struct {
    const char* name;
    PlatformKey key;
  } keys[] = {{"ScrollLock", PlatformKey::ScrollLock}, {"CapsLock", PlatformKey::CapsLock},
              {"NumLock", PlatformKey::NumLock},       {"LeftShift", PlatformKey::LeftShift},
              {"RightShift", PlatformKey::RightShift}, {"LeftCtrl", PlatformKey::LeftCtrl},
              {"RightCtrl", PlatformKey::RightCtrl},   {"LeftAlt", PlatformKey::LeftAlt},
              {"RightAlt", PlatformKey::RightAlt}};
  for (const auto& entry : keys) {
    std::printf("%s %d %d\n", entry.name, Platform_KeyToggled(entry.key) ? 1 : 0, Platform_KeyHeld(entry.key) ? 1 : 0);
  }
  return 0;
}

int printLevels(int count, char** codes) {
  for (int i = 0; i < count; ++i) {
    const int code = std::atoi(codes[i]);
    const PlatformKeyLevels levels = Platform_KeyLevelCharacters(static_cast<uint8_t>(code));
    std::printf("%d %X %X %X %X\n", code, levels[0], levels[1], levels[2], levels[3]);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "question") return askQuestion();
  if (mode == "notice") {
    Platform_NoticeBox("Critical Error #1", "Out of memory");
    return 40;
  }
  if (mode == "question-window") return withProbeWindow(askQuestion);
  if (mode == "maximise") {
    return withProbeWindow([] {
      Platform_MaximiseWindow();
      return 0;
    });
  }
  if (mode == "keys") return printKeyStates();
  if (mode == "levels") return printLevels(argc - 2, argv + 2);
  return kUsageStatus;
}
