#pragma once
// Counts heap allocations made through operator new while counting is on. The
// replacement operators live in their own file so the compiler does not pair
// them up with its built-in ones.
#include <cstddef>

namespace pursuit::bench {

void StartCountingAllocations();
// Stops counting and returns how many allocations were made since the start.
size_t StopCountingAllocations();

}  // namespace pursuit::bench
