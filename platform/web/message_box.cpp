// The modal box: the page's box over the board, which goes on presenting behind it.
#include "platform/private/backend_box.h"
#include "web_sdl/web_page.h"

std::optional<size_t> Backend_ShowBox(const std::string& caption, const std::string& text, BoxKind kind) {
  const int button =
      Web_ShowBox(caption, text,
                  kind == BoxKind::Question ? std::vector<std::string>{"Yes", "No"} : std::vector<std::string>{"OK"});
  if (button < 0) return std::nullopt;
  return static_cast<size_t>(button);
}
