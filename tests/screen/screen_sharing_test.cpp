// The screen image is shared with the display: printing while another thread reads it is race-free.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "screen/screen_mode.h"
#include "screen/text_output.h"
#include "support/runtime_reset.h"
#include "support/screen_cells.h"

namespace {

// Run under ThreadSanitizer this must stay silent: the reader plays the display, comparing and
// copying the pixel words and the palette while the test thread prints and scrolls.
TEST(ScreenSharing, PrintingWhileAnotherThreadReadsThePixels) {
  TestRuntime_Reset();
  const ScreenImage* page = displayPage.load();
  std::atomic<bool> printing{true};
  std::atomic<long> passesRead{0};
  std::thread display([&] {
    uint64_t checksum = 0;
    while (printing.load()) {
      for (size_t i = 0; i < page->pixels->sizeWords(); ++i) checksum += page->pixels->word(i);
      for (size_t i = 0; i < 16; ++i) checksum += page->palette->get(i);
      passesRead.fetch_add(1);
    }
    EXPECT_NE(checksum, 0u);
  });
  for (int pass = 0; pass < 40 || passesRead.load() < 3; ++pass) {
    Screen_SetColor(static_cast<uint32_t>(pass % 15 + 1), 0, 0, kArgFirst);
    Screen_Locate(1 + pass % 30, 1, 0, 0, 0, kArgFirst | kArgSecond);
    for (int row = 0; row < 30; ++row) Text_Print("SHARED PIXELS, ONE WRITER AND ONE READER", 1);
    Screen_Clear(0, 0, 0);
  }
  Text_Print("DONE", 0);
  printing.store(false);
  display.join();
  EXPECT_EQ(RowText(*writePage, 1).substr(0, 5), "DONE ");
}

}  // namespace
