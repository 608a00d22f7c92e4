// Input_Line: one prompted line typed at the text cursor, checked and stored at every change.
#include "input/line_input.h"

#include <string>
#include <string_view>

#include "core/shared_words.h"
#include "core/statement_check.h"
#include "input/keys.h"
#include "input/private/field_check.h"
#include "platform/platform.h"
#include "screen/cursor_block.h"
#include "screen/image_copy.h"
#include "screen/page_roles.h"
#include "screen/screen_image.h"
#include "screen/text_output.h"

InputVariable inputVariables[kMaxInputVariables + 1];

namespace {

constexpr size_t kMaxLineBytes = 255;
constexpr int kTabStop = 8;
constexpr uint32_t kKeyPollDelayMs = 10;
constexpr uint32_t kDisplayHandOffPollMs = 1;

constexpr uint8_t kBell = 7;
constexpr uint8_t kBackspace = 8;
constexpr uint8_t kTab = 9;
constexpr uint8_t kEnter = 13;

// Keys the editor reads and drops: line feed, cursor home, form feed and the cursor moves.
bool IsIgnoredControl(uint8_t byte) { return byte == 10 || byte == 11 || byte == 12 || (byte >= 28 && byte <= 31); }

// Everything one call works on; the screen copies live in imageTable.
struct LineSession {
  int32_t count = 0;
  ScreenImage* entryPage = nullptr;  // the writePage at entry, which the operator sees
  ScreenImage* snapshot = nullptr;   // entryPage as it was at entry, before the echo
  ScreenImage* work = nullptr;       // where the shortened line is reprinted on the snapshot
  int snapshotNumber = kNoImage;
  int workNumber = kNoImage;
  int16_t entryColumn = 1;
  int16_t entryRow = 1;
  uint8_t entryHoldingCursor = 0;
  uint8_t entryCursorVisible = 0;
  std::string typedLine;     // the line under check
  std::string acceptedLine;  // the last line that passed
  int pendingSpaces = 0;     // still to be entered after a Tab
  // The key queue had no key at the last read.
  bool lastReadEmpty = true;
  bool cursorDrawn = false;
};

void PrintByte(uint8_t byte) {
  const char character = static_cast<char>(byte);
  Text_Print(std::string_view(&character, 1), 0);
}

bool CheckTypedLine(LineSession& session) {
  if (!Field_CheckLine(session.typedLine, session.count, inputVariables)) return false;
  session.acceptedLine = session.typedLine;
  return true;
}

// Shows typedLine after the prompt again: it is reprinted on the entry snapshot in the work
// copy, which then replaces the visible pixels in one pass.
void RedrawTypedLine(LineSession& session) {
  ScreenImage& work = *session.work;
  Image_CopyPixels(*session.snapshot, work);
  work.textColumn = session.entryColumn;
  work.textRow = session.entryRow;
  work.holdingCursor = session.entryHoldingCursor;
  {
    const ScratchDrawing onWork(work);
    for (const char byte : session.typedLine) PrintByte(static_cast<uint8_t>(byte));
  }

  Image_CopyPixels(work, *session.entryPage);
  session.entryPage->textColumn = work.textColumn;
  session.entryPage->textRow = work.textRow;
  // The hold goes along too: after a refused byte past column 80 the next echo must wrap again
  // rather than overwrite the last accepted character.
  session.entryPage->holdingCursor = work.holdingCursor;
}

// Refusal and Backspace: drop the last byte, redraw, and check the shorter line.
void RemoveLastByte(LineSession& session) {
  while (!session.typedLine.empty()) {
    session.typedLine.pop_back();
    RedrawTypedLine(session);
    if (CheckTypedLine(session)) return;
  }
}

void TypeByte(LineSession& session, uint8_t byte) {
  if (session.acceptedLine.size() >= kMaxLineBytes) return;
  session.acceptedLine.push_back(static_cast<char>(byte));
  PrintByte(byte);
  session.typedLine = session.acceptedLine;
  if (!CheckTypedLine(session)) RemoveLastByte(session);
}

void HandleKeyByte(LineSession& session, uint8_t byte) {
  if (byte == kBell) {
    PrintByte(byte);
  } else if (byte == kTab) {
    session.pendingSpaces = kTabStop - static_cast<int>(session.acceptedLine.size() % kTabStop);
  } else if (byte == kBackspace) {
    RemoveLastByte(session);
  } else if (!IsIgnoredControl(byte)) {
    TypeByte(session, byte);
  }
}

void ShowCursorBlock(LineSession& session) {
  if (CursorBlock_Wanted(Platform_TicksMs()) == session.cursorDrawn) return;
  CursorBlock_Toggle();
  session.cursorDrawn = !session.cursorDrawn;
}

// The next key: a space still owed to a Tab, or else whatever the key queue holds. The poll waits
// only after a read that found the queue empty, so keys typed faster than the wait are all taken
// before the 15-key queue fills.
std::string NextKey(LineSession& session) {
  if (session.pendingSpaces > 0) {
    --session.pendingSpaces;
    return " ";
  }
  if (session.lastReadEmpty) Platform_Sleep(kKeyPollDelayMs);
  std::string key = Keys_ReadKey();
  session.lastReadEmpty = key.empty();
  return key;
}

// Waits for a one-byte key, with the cursor block shown meanwhile. False when the frame stops.
bool WaitForKeyByte(LineSession& session, uint8_t& byte) {
  for (;;) {
    ShowCursorBlock(session);
    const std::string key = NextKey(session);
    if (stopRequested.load() != 0) return false;
    if (key.size() == 1) {
      byte = static_cast<uint8_t>(key[0]);
      break;
    }
  }
  if (session.cursorDrawn) {
    CursorBlock_Toggle();
    session.cursorDrawn = false;
  }
  return true;
}

bool MakeCopies(LineSession& session) {
  session.snapshotNumber = Image_Copy();
  if (session.snapshotNumber == kNoImage) {
    Program_RaiseError(kSnapshotOutOfMemory);
    return false;
  }
  session.workNumber = Image_Copy();
  if (session.workNumber == kNoImage) {
    Program_RaiseError(kWorkCopyOutOfMemory);
    return false;
  }
  session.snapshot = Image_Get(session.snapshotNumber);
  session.work = Image_Get(session.workNumber);
  return true;
}

// Gives the display one more presentation of the finished line when the program had switched
// the automatic presentation off; it answers by turning -1 into 0.
void HandDisplayBack(int32_t savedAutoDisplay) {
  if (savedAutoDisplay != 0) return;
  autoDisplay.store(-1);
  // A frame that is stopping presents no more, so the stop ends the wait as well.
  while (autoDisplay.load() != 0 && stopRequested.load() == 0) Platform_Sleep(kDisplayHandOffPollMs);
}

}  // namespace

void Input_Line(int32_t count, int32_t lineEnd) {
  if (Statement_ErrorPending()) return;
  if (count < 1 || count > kMaxInputVariables) {
    Program_RaiseError(kIllegalFunctionCall);
    return;
  }
  const int32_t savedAutoDisplay = autoDisplay.load();
  autoDisplay.store(1);
  ScreenImage* const savedReadPage = Screen_ReadFromWritePage();

  LineSession session;
  session.count = count;
  session.entryPage = writePage;
  if (!MakeCopies(session)) return;
  session.entryColumn = writePage->textColumn;
  session.entryRow = writePage->textRow;
  session.entryHoldingCursor = writePage->holdingCursor;
  session.entryCursorVisible = writePage->cursorVisible;
  writePage->cursorVisible = 1;

  for (int32_t i = 1; i <= count; ++i) Field_ClearVariable(inputVariables[i]);
  Memory_Guard(kLineTextOutOfMemory, [&] { CheckTypedLine(session); });

  uint8_t byte = 0;
  for (;;) {
    // A stop leaves everything as it stands: the caller ends the program at once.
    if (!WaitForKeyByte(session, byte)) return;
    if (byte == kEnter) break;
    Memory_Guard(kLineTextOutOfMemory, [&] { HandleKeyByte(session, byte); });
  }

  if (lineEnd != 0) Text_Print("", 1);
  session.entryPage->cursorVisible = session.entryCursorVisible;
  Image_Release(session.snapshotNumber);
  Image_Release(session.workNumber);
  HandDisplayBack(savedAutoDisplay);
  Screen_RestoreReadPage(savedReadPage);
}
