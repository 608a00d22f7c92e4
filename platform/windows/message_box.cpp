// The system's modal message boxes, in front of every window.
#include <windows.h>

#include "platform/platform.h"

// Only No ends anything. Whatever else the box gives (Yes, or a cancel from a box that was closed
// some other way) counts as Yes, so that nothing the operator did not choose throws the board away.
DialogAnswer Platform_QuestionBox(const std::string& caption, const std::string& text) {
  const int answer = MessageBoxA(nullptr, text.c_str(), caption.c_str(), MB_SYSTEMMODAL | MB_YESNO);
  if (answer == 0) return DialogAnswer::Failed;
  return answer == IDNO ? DialogAnswer::No : DialogAnswer::Yes;
}

bool Platform_NoticeBox(const std::string& caption, const std::string& text) {
  return MessageBoxA(nullptr, text.c_str(), caption.c_str(), MB_SYSTEMMODAL) != 0;
}
