// The fixed tables of error messages: the report's message table and the critical table.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Message of a reportable error; "Unprintable error" for a number without a row.
const char* ErrorTable_Message(int32_t number);

// Text and caption of the box a critical error shows.
struct CriticalError {
  std::string text;
  std::string caption;
};

// The critical error of that number; nullopt when the number is not critical.
std::optional<CriticalError> ErrorTable_Critical(int32_t number);
