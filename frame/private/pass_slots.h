// The slots that a pace puts the board's passes on: arithmetic on a monotonic clock's microseconds
// alone, so that a test drives it with a clock of its own.
#pragma once

#include <cstdint>

class PassSlots {
 public:
  // A pass about to start at nowUs at pace passes a second (not 0): the time it waits until, nowUs or
  // earlier for none. A run of slots starts at once with its first pass; its k-th pass after that
  // starts no earlier than k ÷ pace seconds after the first. A pass that comes more than one slot late
  // (after a stall, a prompt, a pause), or at another pace than the run's, starts a new run, so that
  // the passes never burst to catch up.
  uint64_t StartUs(uint64_t nowUs, uint32_t pace);
  // The passes run unlimited: the next paced pass starts a new run.
  void Stop() { runPace = 0; }

 private:
  // When the run's pass (counted from 0) may start, to the microsecond and without drift.
  uint64_t SlotStartUs(uint64_t pass) const;

  uint32_t runPace = 0;  // 0 while no run goes on
  uint64_t runStartUs = 0;
  uint64_t nextPass = 0;  // of the run
};
