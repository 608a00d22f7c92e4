// The modal box: an HTML dialog over the board, shown from the page's thread while the calling
// thread waits on a word that the dialog's buttons set; the page goes on presenting behind it.
#include <emscripten/emscripten.h>
#include <emscripten/threading.h>

#include <atomic>
#include <cmath>

#include "platform/private/backend_box.h"

namespace {

// What page.js stores in the answer word: nothing yet, then the button's number from 1, or a failure.
constexpr int kNoAnswerYet = 0;
constexpr int kFirstButton = 1;
constexpr int kBoxFailed = -1;

}  // namespace

std::optional<size_t> Backend_ShowBox(const std::string& caption, const std::string& text, BoxKind kind) {
  alignas(4) std::atomic<int> answer{kNoAnswerYet};
  // The texts live on this thread's stack until the answer comes, and the page reads them before.
  MAIN_THREAD_ASYNC_EM_ASM({ Module.page.showBox(UTF8ToString($0), UTF8ToString($1), $2 != 0, $3); }, caption.c_str(),
                           text.c_str(), kind == BoxKind::Question ? 1 : 0, &answer);
  int value = kNoAnswerYet;
  while ((value = answer.load()) == kNoAnswerYet) {
    emscripten_futex_wait(&answer, kNoAnswerYet, INFINITY);
  }
  if (value == kBoxFailed) return std::nullopt;
  return static_cast<size_t>(value - kFirstButton);
}
