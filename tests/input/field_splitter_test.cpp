// Splitting a typed line into fields: commas, quotes, the field limit.
#include "input/private/field_splitter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct SplitCase {
  std::string line;
  int fieldLimit;
  bool accepted;
  std::vector<std::string> fields;
};

class FieldsSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(FieldsSplit, YieldsTheFieldTextsOrRefuses) {
  const SplitCase& c = GetParam();
  const SplitLine split = Fields_Split(c.line, c.fieldLimit);
  EXPECT_EQ(split.accepted, c.accepted);
  const std::vector<std::string> fields(split.fieldTexts.begin(), split.fieldTexts.end());
  EXPECT_EQ(fields, c.fields);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Lines, FieldsSplit,
    ::testing::Values(
        SplitCase{"", 1, true, {""}},
        SplitCase{"  a b  ", 1, true, {"  a b  "}},
        SplitCase{"2,", 1, false, {}},
        SplitCase{",", 1, false, {}},
        SplitCase{"a,b", 2, true, {"a", "b"}},
        SplitCase{"a,b,", 2, false, {}},
        SplitCase{",,", 3, true, {"", "", ""}},
        SplitCase{"\"a,b\"", 1, true, {"a,b"}},
        SplitCase{"\"a,b", 1, true, {"a,b"}},          // never closed: stored without the quote
        SplitCase{"\"", 1, true, {""}},
        SplitCase{"\"\"", 1, true, {""}},
        SplitCase{"\"ab\"c", 1, false, {}},             // only a comma may follow a closing quote
        SplitCase{"\"ab\"\"", 1, false, {}},
        SplitCase{"\"ab\" ", 1, false, {}},
        SplitCase{"\"ab\",c", 2, true, {"ab", "c"}},
        SplitCase{"\"ab\",", 1, false, {}},
        SplitCase{"a\"b\"", 1, true, {"a\"b\""}},       // a quote inside a field stays
        SplitCase{" \"a", 1, true, {" \"a"}},           // after a space the quote is inside the field
        SplitCase{"a,\"b,c\",d", 3, true, {"a", "b,c", "d"}},
        SplitCase{"x", 0, false, {}}));
// clang-format on

}  // namespace
