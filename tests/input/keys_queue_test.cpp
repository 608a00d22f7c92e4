// KeyQueue as a ring of 15 waiting keys, and Keys_ReadKey under the guard rule.
#include <thread>

#include "input/keys_test_support.h"
#include "input/private/key_queue.h"

namespace {

using KeyQueueRing = KeyboardTest;

// The letters a to p are sent and p, the sixteenth, is lost. Reading a frees one slot, so z fits
// behind o and the rest reads b to o, then z.
TEST_F(KeyQueueRing, HoldsFifteenKeysAndDropsTheSixteenth) {
  for (char c = 'a'; c < 'a' + 16; ++c) Send({Down(c, static_cast<uint16_t>(c)), Up(c)});
  EXPECT_EQ(keyQueue.Waiting(), 15);
  EXPECT_EQ(Keys_ReadKey(), "a");
  Send({Down('z', 'z')});
  EXPECT_EQ(keyQueue.Waiting(), 15);
  std::string rest;
  for (const std::string& key : ReadAllKeys()) rest += key;
  EXPECT_EQ(rest, "bcdefghijklmnoz");
}

TEST_F(KeyQueueRing, StoresTheCharacterWithTheScanCodeOfItsKey) {
  Send({Down('a', 'A'), Down(SDLK_UP), Down(SDLK_KP_ENTER, 13)});
  // The scan code follows the key and not the character: A still carries 0x1E, the code of the A
  // key. A key without a character stores 0 first, and keypad Enter shares 0x1C with the main
  // Enter.
  const uint8_t expected[][2] = {{'A', 0x1E}, {0, 0x48}, {13, 0x1C}};
  for (const auto& slot : expected) {
    uint8_t character = 0xFF;
    uint8_t scan = 0xFF;
    ASSERT_TRUE(keyQueue.Pop(character, scan));
    EXPECT_EQ(character, slot[0]);
    EXPECT_EQ(scan, slot[1]);
  }
  EXPECT_EQ(keyQueue.Waiting(), 0);
}

TEST_F(KeyQueueRing, OffsetsStayInTheBiosBufferAndWrap) {
  // Even offsets from 30 to 60 make 16 slots, so 40 rounds of one push and one read pass the end
  // of the buffer at least twice.
  for (int round = 0; round < 40; ++round) {
    ASSERT_TRUE(keyQueue.Push('x', 0x2D));
    const uint8_t tail = keyQueue.tail.load();
    EXPECT_TRUE(tail >= 30 && tail <= 60 && tail % 2 == 0) << int{tail};
    EXPECT_EQ(Keys_ReadKey(), "x");
  }
  EXPECT_EQ(keyQueue.head.load(), keyQueue.tail.load());
}

TEST_F(KeyQueueRing, ReadWhileAnErrorIsPendingLeavesTheKeys) {
  Send({Down('a', 'a')});
  // The read must give up before it pops, otherwise the key would be lost to the program once the
  // error is handled.
  pendingError.store(5);
  EXPECT_EQ(Keys_ReadKey(), "");
  EXPECT_EQ(keyQueue.Waiting(), 1);
  pendingError.store(0);
  EXPECT_EQ(Keys_ReadKey(), "a");
}

TEST_F(KeyQueueRing, ExtendedKeyWithScanCodeZeroReadsAsOneByte) {
  keyQueue.Push(0, 0);
  EXPECT_EQ(Keys_ReadKey(), std::string(1, '\0'));
}

// One writer thread and one reader thread, as the main and program threads use it.
TEST_F(KeyQueueRing, PassesEveryKeyInOrderBetweenTwoThreads) {
  constexpr int kKeys = 20000;
  std::thread writer([] {
    for (int i = 0; i < kKeys; ++i) {
      // Character and scan code together number each key: i = 251 gives character 2 and scan code
      // 1. The highest scan code is 79, so no pair repeats, and a lost, doubled or swapped key
      // breaks the comparison below.
      const auto character = static_cast<uint8_t>(1 + i % 250);
      const auto scan = static_cast<uint8_t>(i / 250);
      while (!keyQueue.Push(character, scan)) std::this_thread::yield();
    }
  });
  int received = 0;
  bool inOrder = true;
  while (received < kKeys) {
    uint8_t character = 0;
    uint8_t scan = 0;
    if (!keyQueue.Pop(character, scan)) {
      std::this_thread::yield();
      continue;
    }
    inOrder = inOrder && character == 1 + received % 250 && scan == received / 250;
    ++received;
  }
  writer.join();
  EXPECT_TRUE(inOrder);
  EXPECT_EQ(keyQueue.Waiting(), 0);
}

}  // namespace
