// The page's modal box: an HTML dialog over the canvas, shown from the page's thread while the calling
// thread waits on a word that the dialog's buttons set.
#include <emscripten/emscripten.h>
#include <emscripten/threading.h>

#include <atomic>
#include <cmath>

#include "web_sdl/web_page.h"

namespace {

// What page.js stores in the answer word: nothing yet, then the button's number from 1, or a failure.
constexpr int kNoAnswerYet = 0;
constexpr int kFirstButton = 1;
constexpr int kBoxFailed = -1;

}  // namespace

int Web_ShowBox(const std::string& caption, const std::string& text, const std::vector<std::string>& buttons) {
  if (buttons.empty()) return -1;
  // The page takes the labels apart again at the line ends.
  std::string labels;
  for (const std::string& button : buttons) labels += (labels.empty() ? "" : "\n") + button;
  alignas(4) std::atomic<int> answer{kNoAnswerYet};
  // The texts live on this thread's stack until the answer comes, and the page reads them before.
  MAIN_THREAD_ASYNC_EM_ASM(
      { Module.page.showBox(UTF8ToString($0), UTF8ToString($1), UTF8ToString($2).split('\n'), $3); }, caption.c_str(),
      text.c_str(), labels.c_str(), &answer);
  int value = kNoAnswerYet;
  while ((value = answer.load()) == kNoAnswerYet) {
    emscripten_futex_wait(&answer, kNoAnswerYet, INFINITY);
  }
  return value == kBoxFailed ? -1 : value - kFirstButton;
}
