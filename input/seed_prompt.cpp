// The prompt that asks the operator for a random-number seed.
#include "input/seed_prompt.h"

#include <cmath>

#include "core/shared_words.h"
#include "core/statement_check.h"
#include "input/line_input.h"
#include "screen/text_output.h"

int32_t Input_AskForSeed() {
  Text_Print("Random-number seed (-32768 to 32767)? ", 0);
  float typed = 0;
  inputVariables[1] = InputVariable{kTypeSingle, &typed};
  Input_Line(1, 1);
  if (stopRequested.load() != 0) Program_End();
  return static_cast<int32_t>(std::lrint(typed));
}
