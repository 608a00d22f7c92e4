// KeyQueue: the single-producer single-consumer ring of PC key codes, laid out like the PC BIOS
// keyboard buffer (head and tail are byte offsets 30..60 in steps of 2; at most 15 keys wait).
#pragma once

#include <atomic>
#include <cstdint>

struct KeyQueue {
  static constexpr uint8_t kFirstOffset = 30;
  static constexpr uint8_t kEndOffset = 62;
  std::atomic<uint8_t> head{kFirstOffset};  // written by the reader (program thread) only
  std::atomic<uint8_t> tail{kFirstOffset};  // written by the writer (main thread) only
  std::atomic<uint8_t> slots[32];           // character byte, then scan byte, per slot

  // Writer side: false when full (the key is dropped).
  bool Push(uint8_t character, uint8_t scan);
  // Reader side: false when empty.
  bool Pop(uint8_t& character, uint8_t& scan);
  void Reset();  // start-up only, before the threads exist
  int Waiting() const;
};

extern KeyQueue keyQueue;
