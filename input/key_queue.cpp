// KeyQueue, the ring of PC key codes between the main thread (writer) and the program thread (reader).
#include "input/private/key_queue.h"

KeyQueue keyQueue;

namespace {

// Byte offsets run from 30 to 60 in steps of 2; one slot always stays free.
uint8_t NextOffset(uint8_t offset) {
  const uint8_t next = static_cast<uint8_t>(offset + 2);
  return next == KeyQueue::kEndOffset ? KeyQueue::kFirstOffset : next;
}

size_t SlotIndex(uint8_t offset) { return static_cast<size_t>(offset - KeyQueue::kFirstOffset); }

}  // namespace

bool KeyQueue::Push(uint8_t character, uint8_t scan) {
  // Relaxed: only this thread stores tail, so it always sees its own last value.
  const uint8_t current = tail.load(std::memory_order_relaxed);
  const uint8_t next = NextOffset(current);
  // Acquire: pairs with the reader's release of head, so the reader has finished copying
  // the slot it gave back before this writer overwrites it.
  if (next == head.load(std::memory_order_acquire)) return false;
  const size_t slot = SlotIndex(current);
  // Relaxed: the release store of tail below publishes both bytes.
  slots[slot].store(character, std::memory_order_relaxed);
  slots[slot + 1].store(scan, std::memory_order_relaxed);
  // Release: the slot bytes become visible to the reader no later than the tail that covers them.
  tail.store(next, std::memory_order_release);
  return true;
}

bool KeyQueue::Pop(uint8_t& character, uint8_t& scan) {
  // Relaxed: only this thread stores head.
  const uint8_t current = head.load(std::memory_order_relaxed);
  // Acquire: pairs with the writer's release of tail, so the slot bytes it covers are visible.
  if (current == tail.load(std::memory_order_acquire)) return false;
  const size_t slot = SlotIndex(current);
  character = slots[slot].load(std::memory_order_relaxed);
  scan = slots[slot + 1].load(std::memory_order_relaxed);
  // Release: both bytes are copied before the writer may see the slot as free again.
  head.store(NextOffset(current), std::memory_order_release);
  return true;
}

void KeyQueue::Reset() {
  head.store(kFirstOffset, std::memory_order_relaxed);
  tail.store(kFirstOffset, std::memory_order_relaxed);
}

int KeyQueue::Waiting() const {
  // Acquire on both: a caller that sees a key waiting may go on to read it.
  const int tailOffset = tail.load(std::memory_order_acquire);
  const int headOffset = head.load(std::memory_order_acquire);
  const int ringBytes = kEndOffset - kFirstOffset;
  return ((tailOffset - headOffset + ringBytes) % ringBytes) / 2;
}
