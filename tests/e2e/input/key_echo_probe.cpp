// A program on the real runtime for the keyboard's end-to-end tests: it writes every key it reads to
// standard output, one key a line, as hexadecimal bytes ("41", "00 48").
#include <cstdio>
#include <string>

#include "core/statement_check.h"
#include "frame/program.h"
#include "input/keys.h"
#include "screen/screen_mode.h"

namespace {

void EchoKeys() {
  Screen_SetMode(12, 0, 0, 0, 0, kArgFirst);
  Statement_Finish(1);
  for (;;) {
    const std::string key = Keys_ReadKey();
    for (size_t i = 0; i < key.size(); ++i) std::printf(i == 0 ? "%02X" : " %02X", static_cast<unsigned char>(key[i]));
    if (!key.empty()) {
      std::printf("\n");
      std::fflush(stdout);
    }
    Statement_Finish(2);
  }
}

}  // namespace

int main(int argc, char** argv) { return Program_Start(argc, argv, EchoKeys); }
