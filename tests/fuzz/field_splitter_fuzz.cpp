// Fuzzes the field splitter: the field limit, field texts taken from the line, prefixes of accepted lines.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "input/private/field_splitter.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

bool LiesInside(std::string_view piece, std::string_view line) {
  return piece.data() >= line.data() && piece.data() + piece.size() <= line.data() + line.size();
}

}  // namespace

// The first byte chooses the field limit (1 to 16), the rest is the line.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int32_t fieldLimit = 1 + data[0] % 16;
  const std::string_view line(reinterpret_cast<const char*>(data + 1), size - 1);
  const SplitLine split = Fields_Split(line, fieldLimit);
  if (!split.accepted) {
    if (!split.fieldTexts.empty()) Fail("refused line with fields");
    return 0;
  }
  if (split.fieldTexts.empty() || split.fieldTexts.size() > static_cast<size_t>(fieldLimit)) {
    Fail("field count outside 1 to the limit");
  }
  // The fields are runs of the line, in order and without overlap.
  const char* previousEnd = line.data();
  for (std::string_view field : split.fieldTexts) {
    if (!LiesInside(field, line) || field.data() < previousEnd) Fail("field not taken from the line in order");
    previousEnd = field.data() + field.size();
  }
  // A byte is removed again only when the line with it is refused, so every prefix of an accepted
  // line must be accepted as well.
  if (!line.empty() && !Fields_Split(line.substr(0, line.size() - 1), fieldLimit).accepted) {
    Fail("accepted line whose prefix is refused");
  }
  return 0;
}
