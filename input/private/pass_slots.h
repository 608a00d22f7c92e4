// The slots that a pace puts the board's passes on: arithmetic on a monotonic clock's microseconds
// alone, so that a test drives it with a clock of its own.
#pragma once

#include <cstdint>

class PassSlots {
 public:
  // The key read of a pass at nowUs, at pace passes a second (not 0): the time it waits until, nowUs
  // or earlier for none. A run of slots starts with a read; the pass after the run's k-th read starts
  // no earlier than k ÷ pace seconds after the run's first. A read that comes more than one slot late
  // (after a stall, a prompt, a pause), or at another pace than the run's, starts a new run with its own
  // pass, so that the passes never burst to catch up.
  uint64_t ReadUntilUs(uint64_t nowUs, uint32_t pace);
  // The passes run unlimited: the next paced read starts a new run.
  void Stop() { runPace = 0; }

 private:
  // When slot (counted from 0) of the run ends, to the microsecond and without drift.
  uint64_t SlotEndUs(uint64_t slot) const;

  uint32_t runPace = 0;  // 0 while no run goes on
  uint64_t runStartUs = 0;
  uint64_t nextSlot = 0;  // the slot of the run's next read
};
