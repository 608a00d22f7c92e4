// Splitting a typed line into the fields of its variables: commas, double quotes, too many fields.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

struct SplitLine {
  bool accepted = false;
  // One text per field, 1 to fieldLimit of them when accepted; each is a piece of the line
  // without the quotes that opened and closed it.
  std::vector<std::string_view> fieldTexts;
};

// Refuses a line with more than fieldLimit fields or with anything but a comma after a closing
// quote. The texts point into line.
SplitLine Fields_Split(std::string_view line, int32_t fieldLimit);
