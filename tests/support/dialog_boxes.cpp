// The question and notice boxes of the unit tests, in place of the platform's.
#include "support/dialog_boxes.h"

#include <cstdio>

#include "core/shared_words.h"

// Records question boxes and answers them from a queue, and writes notices to standard error, so
// no test waits for a person.
std::vector<ShownBox> shownQuestions;
std::deque<DialogAnswer> questionAnswers;
bool noticeBoxesFail = false;

DialogAnswer Platform_QuestionBox(const std::string& caption, const std::string& text) {
  // The flag is read during the call, so it shows whether the caller had set it beforehand.
  shownQuestions.push_back({caption, text, messageBoxShown.load() != 0});
  if (questionAnswers.empty()) return DialogAnswer::Yes;
  const DialogAnswer answer = questionAnswers.front();
  questionAnswers.pop_front();
  return answer;
}

bool Platform_NoticeBox(const std::string& caption, const std::string& text) {
  if (noticeBoxesFail) return false;
  std::fprintf(stderr, "[%s|%s]\n", caption.c_str(), text.c_str());
  return true;
}
