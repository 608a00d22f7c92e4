// One reset of the whole runtime for every unit-test fixture.
#pragma once

// Brings the runtime back to where start-up leaves it before the board's first statement, with
// the board's screen (mode 12) selected and no program or display thread: every shared word at its
// start value, no error pending, the keyboard and the key queue empty, no full-screen request,
// the random generator at its start, the working tables copied afresh, and no box recorded.
void TestRuntime_Reset();
