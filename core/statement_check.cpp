// The statement check, error raising and reporting, and the end of the program thread.
#include "core/statement_check.h"

#include <cstdio>
#include <string>

#include "core/private/error_tables.h"
#include "core/process_exit.h"
#include "platform/platform.h"

namespace {

constexpr uint32_t kPausePollMs = 10;
constexpr uint32_t kStopPollMs = 16;

// Line number of the statement whose check is reporting; program thread only.
uint32_t errorLine = 0;

// A critical box ends the process, so nothing is taken back after it. On the main thread no loop
// lets go of the full-screen grab meanwhile: the thread does it itself. Where no box can be shown,
// its caption and text go to the standard error stream, the one place left to say why.
void ShowCriticalBox(const std::string& caption, const std::string& text) {
  messageBoxShown.store(1);
  if (Process_OnMainThread()) Platform_ReleaseInputGrab();
  if (!Platform_NoticeBox(caption, text)) std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
}

}  // namespace

void Program_RaiseError(int32_t number) {
  if (const auto critical = ErrorTable_Critical(number)) {
    ShowCriticalBox(critical->caption, critical->text);
    Process_ExitFromAnyThread(kFailureExitStatus);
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
  Memory_Guard(kReportTextOutOfMemory, [&] {
    caption = "Unhandled Error #" + std::to_string(static_cast<uint32_t>(number));
    text = "Line:" + std::to_string(errorLine) + "\n" + ErrorTable_Message(number) + "\nContinue?";
  });
  messageBoxShown.store(1);  // the main loop lets go of a full-screen grab for the box
  const DialogAnswer answer = Platform_QuestionBox(caption, text);
  messageBoxShown.store(0);
  if (answer == DialogAnswer::No) {
    endRequested.store(1);
    Program_End();
  }
  // A box that could not be shown counts as Yes, but there is no window to bring back then. The
  // main loop brings it back, as the one thread that talks to the window system on SDL's
  // connection; the report waits for that, so that the next box comes up in front of it.
  if (answer == DialogAnswer::Yes && fullScreenMode.load() != 0) {
    maximiseRequested.store(1);
    while (maximiseRequested.load() != 0 && stopRequested.load() == 0) Platform_Sleep(kPausePollMs);
  }
  pendingError.store(0);
}

void Program_End() {
  threadsDone.fetch_or(kProgramThreadDone);
  while (stopRequested.load() == 0) Platform_Sleep(kStopPollMs);
  throw ProgramThreadEnd{};
}
