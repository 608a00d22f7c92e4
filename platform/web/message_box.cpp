// The modal question and notice boxes: the page's box over the board, which goes on presenting
// behind it.
#include "platform/platform.h"
#include "web_sdl/web_page.h"

DialogAnswer Platform_QuestionBox(const std::string& caption, const std::string& text) {
  const int button = Web_ShowBox(caption, text, {"Yes", "No"});
  if (button < 0) return DialogAnswer::Failed;
  return button == 0 ? DialogAnswer::Yes : DialogAnswer::No;
}

bool Platform_NoticeBox(const std::string& caption, const std::string& text) {
  return Web_ShowBox(caption, text, {"OK"}) >= 0;
}
