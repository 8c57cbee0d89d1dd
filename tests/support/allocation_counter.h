#pragma once
// Counts heap allocations made through operator new while counting is on, for
// the tests and benchmarks that hold frames to "no allocation". Linking the
// pursuit_alloc_counter target replaces the program's global operators; they
// live in their own file so the compiler does not pair them up with its own.
#include <cstddef>

namespace pursuit::testing {

void StartCountingAllocations();
// Stops counting and returns how many allocations were made since the start.
size_t StopCountingAllocations();

}  // namespace pursuit::testing
