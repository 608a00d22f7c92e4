// Test program: one prompt answered in the window; prints what Input_Line stored, then ends the program.
//
// The command line "number" asks for a single-precision number, anything else for a text. The
// stored value goes to standard output as "number <value>" or "text <hexadecimal bytes>".
#include <cstdio>
#include <string>

#include "core/shared_words.h"
#include "core/statement_check.h"
#include "frame/program.h"
#include "input/line_input.h"
#include "screen/screen_mode.h"
#include "screen/text_output.h"

namespace {

constexpr int kPromptRow = 19;

void PrintStored(bool asNumber, float number, const std::string& text) {
  if (asNumber) {
    std::printf("number %.9g\n", static_cast<double>(number));
  } else {
    std::printf("text");
    for (const char byte : text) std::printf(" %02X", static_cast<unsigned>(static_cast<unsigned char>(byte)));
    std::printf("\n");
  }
  std::fflush(stdout);
}

void PromptOnce() {
  Screen_SetMode(12, 0, 0, 0, 0, kArgFirst);
  Screen_Locate(kPromptRow, 1, 0, 0, 0, kArgFirst);
  Text_Print("VALUE", 0);
  Text_Print("? ", 0);

  const bool asNumber = commandLine == "number";
  float number = -1;
  std::string text = "unset";
  inputVariables[1] = asNumber ? InputVariable{kTypeSingle, &number} : InputVariable{kTypeText, &text};
  Input_Line(1, 1);
  if (stopRequested.load() != 0) Program_End();

  PrintStored(asNumber, number, text);
  Text_Print("STORED", 1);
  endRequested.store(1);  // as the No button does: the main thread shuts the process down
  Program_End();
}

}  // namespace

int main(int argc, char** argv) { return Program_Start(argc, argv, PromptOnce); }
