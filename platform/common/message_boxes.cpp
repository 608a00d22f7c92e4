// The question and notice boxes on every system: what the button chosen in the backend's box means.
#include "platform/platform.h"
#include "platform/private/backend_box.h"

namespace {

constexpr size_t kNoButton = 1;

}  // namespace

// Only No ends anything: a box that could not be shown fails, and callers take that as Yes.
DialogAnswer Platform_QuestionBox(const std::string& caption, const std::string& text) {
  const std::optional<size_t> button = Backend_ShowBox(caption, text, BoxKind::Question);
  if (!button) return DialogAnswer::Failed;
  return *button == kNoButton ? DialogAnswer::No : DialogAnswer::Yes;
}

bool Platform_NoticeBox(const std::string& caption, const std::string& text) {
  return Backend_ShowBox(caption, text, BoxKind::Notice).has_value();
}
