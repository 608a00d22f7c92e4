// The line input's texts without memory: the critical error names the text that could not grow,
// the board's variable or the line as typed.
#include "core/statement_check.h"
#include "input/line_input_fixture.h"
#include "input/private/field_check.h"
#include "support/failing_allocation.h"

namespace {

using LineInputWithoutMemoryForText = LineInputTest;

TEST_F(LineInputWithoutMemoryForText, StoringAFieldInTheVariableEndsWithTheVariablesBox) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const InputVariable variable{kTypeText, &text};
  EXPECT_EXIT(
      {
        Allocation_FailNext();
        Field_CheckAndAssign(variable, "A PLACE NAME TOO LONG TO KEEP IN PLACE");
      },
      ::testing::ExitedWithCode(1), "^\\[Critical Error #4\\|Out of memory\\]\n$");
}

// The first key shows that the line input is past its screen copies and waits for keys; whatever
// memory it wants from then on is for the line.
TEST_F(LineInputWithoutMemoryForText, TypingEndsWithTheBoxOfTheLineAsTyped) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  UseTextVariable();
  const auto typeWithoutMemory = [] {
    std::thread typist([] {
      keyQueue.Push('A', 0);
      while (keyQueue.Waiting() != 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      Allocation_FailNext();
      keyQueue.Push('B', 0);
    });
    typist.detach();  // the process ends inside the line input
    Input_Line(1, 1);
  };
  EXPECT_EXIT(typeWithoutMemory(), ::testing::ExitedWithCode(1), "^\\[Critical Error #8\\|Out of memory\\]\n$");
}

}  // namespace
