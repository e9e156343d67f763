#pragma once

// Counts the allocations of the binary that links the allocation_counter
// library: it replaces the global operator new and delete (plain, array and
// nothrow forms) with ones that count each allocation and use malloc.

// Allocations made through operator new since the program started.
long AllocationCount();
