#pragma once

// Counts every allocation through the global operator new of a test binary
// that links the allocation_counter object library (which replaces those
// operators, so such a test gets a binary of its own). For tests that
// prove a piece of code allocates nothing.

long CountedAllocations();
void ResetAllocationCount();
