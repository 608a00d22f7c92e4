// One reset of the whole runtime for every unit-test fixture.
#include "support/runtime_reset.h"

#include "core/shared_words.h"
#include "frame/private/frame_words.h"
#include "frame/time_random.h"
#include "input/private/key_queue.h"
#include "input/private/keys_state.h"
#include "screen/display.h"
#include "screen/private/screen_words.h"
#include "screen/screen_image.h"
#include "screen/screen_mode.h"
#include "support/dialog_boxes.h"
#include "support/display_updates.h"
#include "support/system_keys.h"

void TestRuntime_Reset() {
  SharedWords_Reset();
  displayLock.Reset();
  screenValid.Reset();
  autoWidthSwitch.Reset();
  keyRepeatOn.Reset();
  passPace.Reset();
  keyboard = KeyboardState{};
  keyQueue.Reset();
  Display_DropFullScreenRequests();
  Display_SetWindowScale(kPictureScaleMin);
  randomState = kRandomStartState;
  shownQuestions.clear();
  // Answers a test left unused would otherwise go to the next test's boxes; with none queued, each
  // box gets Yes.
  questionAnswers.clear();
  systemKeys = SystemKeys{};
  // The displayUpdates count is not cleared, so a test compares its values before and after.
  fullScreenModesFail = false;

  Screen_InitTables();
  Screen_SetMode(0, 0, 0, 0, 0, kArgFirst);
  // Mode 12 comes last so it stays selected. A test that sets screenTextTaken after this must set
  // a mode again.
  Screen_SetMode(12, 0, 0, 0, 0, kArgFirst);
}
