// The statement check, error raising and reporting, and the end of the program thread.
#include "core/statement_check.h"

#include <string>

#include "core/error_tables.h"
#include "core/process_exit.h"

namespace {

constexpr uint32_t kPausePollMs = 10;
constexpr uint32_t kStopPollMs = 16;

// Line number of the statement whose check is reporting; program thread only.
uint32_t errorLine = 0;

}  // namespace

void Program_RaiseError(int32_t number) {
  if (const auto critical = ErrorTable_Critical(number)) {
    Platform_NoticeBox(critical->caption, critical->text);
    Program_ExitFromAnyThread(kFailureExitStatus);
  }
  // Only the first error before a report counts; the exchange keeps it so on any thread.
  int32_t none = 0;
  if (!pendingError.compare_exchange_strong(none, number <= 0 ? kIllegalFunctionCall : number)) return;
  eventPending.store(1);  // after pendingError, so the check that clears it sees the error
}

void Program_Check(uint32_t lineNumber) {
  eventPending.store(0);  // before reading the flags: a request made from here on sets it again
  while (suspendFlags.load() != 0 || stopRequested.load() != 0) {
    if (stopRequested.load() != 0) Program_End();
    Platform_Sleep(kPausePollMs);
  }
  if (pendingError.load() != 0) {
    errorLine = lineNumber;
    Program_ReportError();
    return;
  }
  Program_DispatchEvents();
}

void Program_DispatchEvents() {}

void Program_ReportError() {
  const int32_t number = pendingError.load();
  std::string caption;
  std::string text;
  Program_WithMemory(kReportTextOutOfMemory, [&] {
    caption = "Unhandled Error #" + std::to_string(static_cast<uint32_t>(number));
    text = "Line:" + std::to_string(errorLine) + "\n" + ErrorTable_Message(number) + "\nContinue?";
  });
  const DialogAnswer answer = Platform_QuestionBox(caption, text);
  if (answer == DialogAnswer::No) {
    endRequested.store(1);
    Program_End();
  }
  // A box that could not be shown counts as Yes, but there is no window to bring back then.
  if (answer == DialogAnswer::Yes && fullScreenMode.load() != 0) maximiseRequested.store(1);
  pendingError.store(0);
}

void Program_End() {
  threadsDone.fetch_or(kProgramThreadDone);
  while (stopRequested.load() == 0) Platform_Sleep(kStopPollMs);
  throw ProgramThreadEnd{};
}
