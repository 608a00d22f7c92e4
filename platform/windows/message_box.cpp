// The system's modal message boxes, in front of every window.
#include <windows.h>

#include "platform/private/backend_box.h"

// Whatever a question gives other than No (Yes, or a cancel from a box that was closed some other way)
// counts as its first button, so that nothing the operator did not choose throws the board away.
std::optional<size_t> Backend_ShowBox(const std::string& caption, const std::string& text, BoxKind kind) {
  const UINT buttons = kind == BoxKind::Question ? MB_YESNO : MB_OK;
  const int answer = MessageBoxA(nullptr, text.c_str(), caption.c_str(), MB_SYSTEMMODAL | buttons);
  if (answer == 0) return std::nullopt;
  return answer == IDNO ? 1 : 0;
}
