// A program on the real runtime whose body, chosen by its first argument, shows what the frame does
// with errors: "error" raises error 5 at line 116, "critical" raises critical error 257 at line 20,
// "critical-on-key" raises it at the first key typed; "bell" prints the bell character once; without
// an argument it only idles. Each statement that runs says so on the standard output.
#include <SDL/SDL.h>

#include <cstdio>

#include "core/statement_check.h"
#include "frame/program.h"
#include "input/keys.h"
#include "screen/text_output.h"

namespace {

void Say(const char* text) {
  std::printf("%s\n", text);
  std::fflush(stdout);
}

template <class Body>
void Statement(uint32_t lineNumber, Body body) {
  body();
  Statement_Finish(lineNumber);
}

void ProbeBody() {
  if (commandLine == "error") {
    Statement(115, [] { Say("line 115 ran"); });
    Statement(116, [] { Program_RaiseError(5); });
    Statement(117, [] { Say("line 117 ran"); });
  } else if (commandLine == "critical") {
    Statement(20, [] { Program_RaiseError(257); });
    Statement(21, [] { Say("line 21 ran"); });
  } else if (commandLine == "bell") {
    Statement(1, [] { Text_Print("\a", 0); });
    Statement(2, [] { Say("line 2 ran"); });
  } else if (commandLine == "critical-on-key") {
    for (;;) {
      Statement(30, [] {
        if (!Keys_ReadKey().empty()) Program_RaiseError(257);
      });
    }
  }
  for (;;) Statement(1, [] { SDL_Delay(1); });
}

}  // namespace

int main(int argc, char** argv) { return Program_Start(argc, argv, ProbeBody); }
