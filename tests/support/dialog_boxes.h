// The question and notice boxes of the unit tests. Their definitions stand in for the platform's,
// so that the runtime's reports are recorded and answered here instead of on a display.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/platform.h"

struct ShownBox {
  std::string caption;
  std::string text;
  bool markedShown;  // messageBoxShown was set while the box was up
};

// Every question box shown since the last reset, in order.
extern std::vector<ShownBox> shownQuestions;
// The answers to the next question boxes, one each; Yes when none is left.
extern std::deque<DialogAnswer> questionAnswers;

// A notice box writes "[caption|text]" and a line end on the standard error stream, where a death
// test finds it; while noticeBoxesFail is set it writes nothing and reports that it could not be shown.
extern bool noticeBoxesFail;
