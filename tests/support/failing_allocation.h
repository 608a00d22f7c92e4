// Allocations that fail on demand. A test program that links failing_allocation.cpp replaces the
// global operator new and delete with its own, which take memory from malloc as the library's do.
#pragma once

// The next allocation through operator new, on any thread, throws std::bad_alloc (or gives nullptr
// to a nothrow new) as an exhausted heap would; the ones after it succeed again.
void Allocation_FailNext();
