// Driving Input_Line headless: keys fed as the main thread feeds them, and the screen compared whole.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "core/shared_words.h"
#include "input/line_input.h"
#include "input/private/key_queue.h"
#include "screen/image_copy.h"
#include "screen/screen_image.h"
#include "screen/screen_mode.h"
#include "screen/text_output.h"
#include "support/runtime_reset.h"
#include "support/screen_cells.h"

struct Key {
  uint8_t character;
  uint8_t scan;
};

constexpr Key kEnterKey{13, 0x1C};
constexpr Key kBackspaceKey{8, 0x0E};
constexpr Key kTabKey{9, 0x0F};
constexpr Key kEscapeKey{27, 0x01};
constexpr Key kUpKey{0, 0x48};
constexpr Key kHomeKey{0, 0x47};
constexpr Key kEndKey{0, 0x4F};
constexpr Key kLeftKey{0, 0x4B};
constexpr Key kDeleteKey{0, 0x53};
constexpr Key kF1Key{0, 0x3B};

// The bytes of text as keys without a scan code; a zero byte so reads as the character 0.
inline std::vector<Key> Typed(std::string_view text) {
  std::vector<Key> keys;
  for (const char c : text) keys.push_back({static_cast<uint8_t>(c), 0});
  return keys;
}

inline std::vector<Key> operator+(std::vector<Key> keys, const std::vector<Key>& more) {
  keys.insert(keys.end(), more.begin(), more.end());
  return keys;
}
inline std::vector<Key> operator+(std::vector<Key> keys, Key key) {
  keys.push_back(key);
  return keys;
}

// Stands in for the main thread: pushes its keys into keyQueue as space frees (15 may wait).
class KeyFeeder {
 public:
  explicit KeyFeeder(std::vector<Key> keys)
      : thread_([this, keys = std::move(keys)] {
          for (const Key key : keys) {
            while (!keyQueue.Push(key.character, key.scan)) {
              if (abandoned_.load()) return;
              std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
          }
        }) {}
  ~KeyFeeder() {
    abandoned_.store(true);
    thread_.join();
  }
  KeyFeeder(const KeyFeeder&) = delete;
  KeyFeeder& operator=(const KeyFeeder&) = delete;

 private:
  std::atomic<bool> abandoned_{false};
  std::thread thread_;  // last, so it starts after abandoned_ exists
};

// Polls condition until it holds or a generous deadline passes; false then.
inline bool EventuallyTrue(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

struct ScreenState {
  std::vector<uint8_t> pixels;
  int16_t textRow = 0;
  int16_t textColumn = 0;
  uint8_t holdingCursor = 0;
};

inline ScreenState CaptureScreen(const ScreenImage& page) {
  ScreenState state;
  for (size_t i = 0; i < page.pixels->sizeBytes(); ++i) state.pixels.push_back(page.pixels->byte(i));
  state.textRow = page.textRow;
  state.textColumn = page.textColumn;
  state.holdingCursor = page.holdingCursor;
  return state;
}

// A fresh mode 12 screen with the prompt "? " printed at column 1 of promptRow, as the board
// prints it, and one variable in inputVariables.
class LineInputTest : public ::testing::Test {
 protected:
  static constexpr int kPromptRow = 19;

  void SetUp() override { ResetScreen(kPromptRow); }

  // drawBeforePrompt puts something else on the screen first; the reference screen gets it too.
  void ResetScreen(int promptRow, std::function<void()> drawBeforePrompt = {}) {
    promptRow_ = promptRow;
    drawBeforePrompt_ = std::move(drawBeforePrompt);
    TestRuntime_Reset();
    keyQueue.Reset();
    stopRequested.store(0);
    autoDisplay.store(1);
    Screen_SetColor(15, 0, 0, kArgFirst);
    if (drawBeforePrompt_) drawBeforePrompt_();
    Screen_Locate(promptRow, 1, 0, 0, 0, kArgFirst | kArgSecond);
    Text_Print("? ", 0);
  }

  void UseTextVariable() { inputVariables[1] = {kTypeText, &text}; }
  void UseNumberVariable() { inputVariables[1] = {kTypeSingle, &number}; }

  // Types keys and Enter at the prompt, with a line end, as the board's prompts do.
  void TypeLine(const std::vector<Key>& keys) {
    KeyFeeder feeder(keys + kEnterKey);
    Input_Line(1, 1);
  }

  // The screen now equals the prompt followed by echo printed in one piece, and the line end.
  void ExpectScreenShowsEcho(std::string_view echo) {
    const ScreenState typed = CaptureScreen(*writePage);
    std::vector<std::string> typedRows;
    for (int row = 1; row <= 30; ++row) typedRows.push_back(RowText(*writePage, row));
    ResetScreen(promptRow_, drawBeforePrompt_);
    Text_Print(echo, 0);
    Text_Print("", 1);
    const ScreenState reference = CaptureScreen(*writePage);
    ASSERT_EQ(typed.pixels.size(), reference.pixels.size());
    for (size_t i = 0; i < typed.pixels.size(); ++i) {
      if (typed.pixels[i] != reference.pixels[i]) {
        const size_t row = i / writePage->width / 16 + 1;
        const size_t column = i % writePage->width / 8 + 1;
        ADD_FAILURE() << "screen differs first in row " << row << ", column " << column << ": typed \""
                      << typedRows[row - 1] << "\", expected \"" << RowText(*writePage, static_cast<int>(row)) << "\"";
        break;
      }
    }
    EXPECT_EQ(typed.textRow, reference.textRow);
    EXPECT_EQ(typed.textColumn, reference.textColumn);
    EXPECT_EQ(typed.holdingCursor, reference.holdingCursor);
  }

  // No copy of the screen is left behind: every image still in the table is a page of the screen.
  static bool OnlyScreenPagesRemain() {
    for (int number = 1; number <= 16; ++number) {
      const ScreenImage* image = Image_Get(number);
      if (image != nullptr && (image->flags & ScreenPage) == 0) return false;
    }
    return true;
  }

  std::string text = "old";
  float number = -1;
  int promptRow_ = kPromptRow;
  std::function<void()> drawBeforePrompt_;
};
