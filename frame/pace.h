// The board's pace: how many passes of its main cycle start in a second.
#pragma once

#include <cstdint>

// The passes run back to back, as fast as the processor allows.
constexpr uint32_t kPaceUnlimited = 0;
constexpr uint32_t kPaceMinimum = 1;
constexpr uint32_t kPaceMaximum = 100000;

// Sets the pace from the board's next pass on: kPaceMinimum to kPaceMaximum passes a second, or
// kPaceUnlimited; returns 1. Any other value changes nothing and returns 0. Any thread: start-up sets
// the pace that the options ask for, and the page's pace control calls it by this name.
extern "C" int Pace_Set(uint32_t passesPerSecond);

// Program thread, before each pass of the board's main cycle. With a pace set, the thread sleeps until
// the pass's slot begins, so that the window shows the whole of the pass before while it rests; a
// stop of the program ends the sleep. Unlimited, it returns at once.
void Pace_WaitForPass();
