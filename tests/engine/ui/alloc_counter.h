#pragma once
// Counts heap allocations made while a scope is open, to check that steady
// frames do not allocate.
#include <cstddef>

namespace pursuit {

size_t AllocationCount();
void CountAllocations(bool on);

}  // namespace pursuit
