// Splitting a typed line into fields, byte by byte, with the quote state of the field being read.
#include "input/private/field_splitter.h"

namespace {

enum class QuoteState { None, Open, Closed };

}  // namespace

SplitLine Fields_Split(std::string_view line, int32_t fieldLimit) {
  SplitLine split;
  if (fieldLimit < 1) return split;
  QuoteState quote = QuoteState::None;
  bool atFieldStart = true;
  size_t fieldBegin = 0;  // a field's text is always one run of the line's bytes
  size_t fieldEnd = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    const char byte = line[i];
    if (byte == ',' && quote != QuoteState::Open) {
      split.fieldTexts.push_back(line.substr(fieldBegin, fieldEnd - fieldBegin));
      if (split.fieldTexts.size() >= static_cast<size_t>(fieldLimit)) {
        split.fieldTexts.clear();
        return split;
      }
      quote = QuoteState::None;
      atFieldStart = true;
      fieldBegin = fieldEnd = i + 1;
    } else if (byte == '"' && atFieldStart) {
      quote = QuoteState::Open;
      atFieldStart = false;
      fieldBegin = fieldEnd = i + 1;
    } else if (byte == '"' && quote == QuoteState::Open) {
      quote = QuoteState::Closed;
    } else if (quote == QuoteState::Closed) {
      split.fieldTexts.clear();
      return split;
    } else {
      fieldEnd = i + 1;
      atFieldStart = false;
    }
  }
  split.fieldTexts.push_back(line.substr(fieldBegin, fieldEnd - fieldBegin));
  split.accepted = true;
  return split;
}
