// Prompted line input with check-as-you-type.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

// Type words of the variables the caller names.
constexpr uint32_t kTypeText = 0x40000000;
constexpr uint32_t kTypeFloat = 0x20000000;
constexpr uint32_t kTypeWidthMask = 0x1FF;
constexpr uint32_t kTypeSingle = kTypeFloat | 32;  // 0x20000020

struct InputVariable {
  uint32_t typeWord = 0;
  void* target = nullptr;  // float* for kTypeSingle, std::string* for kTypeText
  // Any other type word takes only an empty field, and its variable is never written.
};

// Entries 1..count are used; entry 0 is unused.
constexpr int kMaxInputVariables = 16;
extern InputVariable inputVariables[kMaxInputVariables + 1];

// Reads one line at the text cursor into variables 1..count. Returns early when stopRequested
// is set; the caller then ends the program.
void Input_Line(int32_t count, int32_t lineEnd);
