// Keys_ReadKey: the program thread's non-blocking key read.
#include "core/statement_check.h"
#include "input/keys.h"
#include "input/private/key_queue.h"
#include "platform/platform.h"

std::string Keys_ReadKey() {
  if (Statement_ErrorPending()) return {};
  // The read's only wait: offers the processor to the other threads once per call.
  Platform_Yield();
  uint8_t character = 0;
  uint8_t scan = 0;
  if (!keyQueue.Pop(character, scan)) return {};
  if (character != 0 || scan == 0) return std::string(1, static_cast<char>(character));
  return std::string{'\0', static_cast<char>(scan)};
}
