/*
 * Replaces the global operators new and delete with ones built on malloc and free, and counts the
 * calls to new while gCounting is on. The array forms go through the plain ones, so an allocation
 * is counted once. The counter is shared by all threads, so the total between start and stop
 * includes what other threads allocate.
 */
#include "allocation_counter.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> gCounting{false};
std::atomic<size_t> gAllocations{0};
// PURSUIT_ALLOC_TRACE=1 prints the call stack of every counted allocation to
// stderr (addresses; addr2line turns them into lines), to find what allocates.
const bool gTrace = std::getenv("PURSUIT_ALLOC_TRACE") != nullptr;
// Kept per thread, so one thread's trace does not silence another's. Allocations made during a
// trace are still counted but not traced, which stops the recursion.
thread_local bool gInTrace = false;

void Count() {
  if (!gCounting.load(std::memory_order_relaxed)) return;
  ++gAllocations;
  if (!gTrace || gInTrace) return;
  gInTrace = true;  // backtrace may allocate the first time it runs
  void* frames[32];
  const int n = backtrace(frames, 32);
  static const char kMark[] = "-- counted allocation\n";
  (void)!write(2, kMark, sizeof kMark - 1);
  // Writes straight to the descriptor; backtrace_symbols would allocate its result.
  backtrace_symbols_fd(frames, n, 2);
  gInTrace = false;
}
}  // namespace

namespace pursuit::testing {

void StartCountingAllocations() {
  // Cleared before counting is switched on, so no allocation of the new period is lost.
  gAllocations = 0;
  gCounting = true;
}

size_t StopCountingAllocations() {
  gCounting = false;
  return gAllocations.load();
}

}  // namespace pursuit::testing

void* operator new(std::size_t size) {
  Count();
  // malloc(0) may return null, which would look like a failure here, so a size of 0 asks for one
  // byte.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  Count();
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return operator new(size, tag);
}
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
