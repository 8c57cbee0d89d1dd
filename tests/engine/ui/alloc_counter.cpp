/*
 * Replaces the global new and delete with malloc and free, adding one to a shared count per plain
 * new while counting is on.
 */
#include "alloc_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace pursuit {
namespace {
std::atomic<bool> gCounting{false};
std::atomic<size_t> gCount{0};
}  // namespace

size_t AllocationCount() { return gCount.load(); }
void CountAllocations(bool on) {
  // Zeroed on switching off too, so the count has to be read before that.
  gCount = 0;
  gCounting = on;
}

}  // namespace pursuit

void* operator new(std::size_t size) {
  if (pursuit::gCounting.load(std::memory_order_relaxed)) ++pursuit::gCount;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
