// The X11 backend without an X server to ask: key states read as off, and the boxes fail at once
// instead of waiting for an answer that cannot come.
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "support/environment.h"

namespace {

class PlatformWithoutDisplay : public ::testing::Test {
 protected:
  void SetUp() override { TestEnvironment_Unset("DISPLAY"); }
};

TEST_F(PlatformWithoutDisplay, ReadsEveryKeyAsOff) {
  for (PlatformKey key : {PlatformKey::ScrollLock, PlatformKey::CapsLock, PlatformKey::NumLock, PlatformKey::LeftShift,
                          PlatformKey::RightShift, PlatformKey::LeftCtrl, PlatformKey::RightCtrl, PlatformKey::LeftAlt,
                          PlatformKey::RightAlt}) {
    EXPECT_FALSE(Platform_KeyToggled(key)) << static_cast<int>(key);
    EXPECT_FALSE(Platform_KeyHeld(key)) << static_cast<int>(key);
  }
}

TEST_F(PlatformWithoutDisplay, BoxesFailInsteadOfWaiting) {
  EXPECT_EQ(Platform_QuestionBox("Unhandled Error #5", "Line:116\nIllegal function call\nContinue?"),
            DialogAnswer::Failed);
  EXPECT_FALSE(Platform_NoticeBox("Critical Error #1", "Out of memory"));
}

}  // namespace
