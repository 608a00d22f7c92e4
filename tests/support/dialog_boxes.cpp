// The question and notice boxes of the unit tests, in place of the platform's.
#include "support/dialog_boxes.h"

#include <cstdio>

std::vector<ShownBox> shownQuestions;
std::deque<DialogAnswer> questionAnswers;

DialogAnswer Platform_QuestionBox(const std::string& caption, const std::string& text) {
  shownQuestions.push_back({caption, text});
  if (questionAnswers.empty()) return DialogAnswer::Yes;
  const DialogAnswer answer = questionAnswers.front();
  questionAnswers.pop_front();
  return answer;
}

void Platform_NoticeBox(const std::string& caption, const std::string& text) {
  std::fprintf(stderr, "[%s|%s]\n", caption.c_str(), text.c_str());
}
