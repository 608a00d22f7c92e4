// The statement check, error raising and reporting, and the end of the program thread.
#pragma once

#include <cstdint>
#include <new>
#include <string>

#include "core/shared_words.h"

// Raises an error by number. Critical numbers show their box and end the process with status 1;
// otherwise only the first error before a report is kept, and 0 or less becomes 5.
void Program_RaiseError(int32_t number);

// Runs after a statement while eventPending is set: holds while paused, ends the program thread
// on a stop request, reports a pending error with lineNumber.
void Program_Check(uint32_t lineNumber);

// Hands due timed, key and device events to their handlers; the board defines none.
void Program_DispatchEvents();

// Shows the "Unhandled Error #" dialog for pendingError and errorLine; No ends the program.
void Program_ReportError();

// Ends the program thread: sets its done bit, waits for stopRequested, then unwinds to the
// thread's entry by throwing ProgramThreadEnd. Never returns. Up the stack by design: the unwinding
// ends in the frame, which made the thread.
[[noreturn]] void Program_End();

// Thrown by Program_End; caught only at the program thread's entry. Board code never catches it.
struct ProgramThreadEnd {};

// The guard rule: every statement-level runtime operation does nothing while an error is pending.
inline bool Statement_ErrorPending() { return pendingError.load() != 0; }

// The board's test after every statement.
inline void Statement_Finish(uint32_t lineNumber) {
  if (eventPending.load() != 0) Program_Check(lineNumber);
}

// Runs an operation that takes memory. When there is none, raises outOfMemoryError, the critical
// error that names the operation, which ends the process.
template <class Operation>
void Memory_Guard(int32_t outOfMemoryError, Operation&& operation) {
  try {
    operation();
  } catch (const std::bad_alloc&) {
    Program_RaiseError(outOfMemoryError);
  }
}

constexpr int32_t kIllegalFunctionCall = 5;

// The critical out-of-memory errors, each naming the operation that found no memory.
constexpr int32_t kOutOfMemory = 257;            // an operation that names none of its own
constexpr int32_t kVariableOutOfMemory = 504;    // a text stored in a variable of the board
constexpr int32_t kLineTextOutOfMemory = 508;    // the line input's line as typed, and its fields
constexpr int32_t kReportTextOutOfMemory = 509;  // the caption and message of an error report
constexpr int32_t kSnapshotOutOfMemory = 516;    // the line input's copy of the screen at entry
constexpr int32_t kWorkCopyOutOfMemory = 517;    // the line input's work copy of the screen
