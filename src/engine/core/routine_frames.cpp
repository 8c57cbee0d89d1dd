#include "engine/core/routine_frames.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// A kept frame is poisoned past its list link, so a routine touched after it
// ended is still caught by the address sanitizer until the frame is reused.
#define PURSUIT_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define PURSUIT_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define PURSUIT_POISON(p, n) ((void)(p), (void)(n))
#define PURSUIT_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace pursuit::detail {
namespace {

constexpr std::size_t kGranule = 64;  // size classes are multiples of this
constexpr std::size_t kClasses = 32;  // up to 2 KiB

struct FreeFrame {
  FreeFrame* next;
};

struct FramePool {
  std::mutex mutex;  // worlds may run on more than one thread
  FreeFrame* free[kClasses] = {};
  std::size_t freeCount[kClasses] = {};
};

std::atomic<uint64_t> framesGrown{0};

// Never destroyed: a routine ending during static teardown still has its list,
// and the kept frames stay reachable (no leak report).
FramePool& Pool() {
  static FramePool* pool = new FramePool;
  return *pool;
}

std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kGranule; }

}  // namespace

void* AllocateRoutineFrame(std::size_t size) {
  const std::size_t c = ClassOf(size);
  if (c >= kClasses) return ::operator new(size);
  FramePool& pool = Pool();
  {
    std::lock_guard lock(pool.mutex);
    if (FreeFrame* f = pool.free[c]) {
      pool.free[c] = f->next;
      --pool.freeCount[c];
      PURSUIT_UNPOISON(f, (c + 1) * kGranule);
      return f;
    }
  }
  framesGrown.fetch_add(1, std::memory_order_relaxed);
  return ::operator new((c + 1) * kGranule);
}

namespace {
// Puts `frame` of class `c` on its list; the pool's mutex is held.
void PushFree(FramePool& pool, void* frame, std::size_t c) {
  auto* f = static_cast<FreeFrame*>(frame);
  f->next = pool.free[c];
  pool.free[c] = f;
  ++pool.freeCount[c];
  PURSUIT_POISON(reinterpret_cast<char*>(f) + sizeof(FreeFrame),
                 (c + 1) * kGranule - sizeof(FreeFrame));
}
}  // namespace

void FreeRoutineFrame(void* frame, std::size_t size) noexcept {
  if (!frame) return;
  const std::size_t c = ClassOf(size);
  if (c >= kClasses) {
    ::operator delete(frame);
    return;
  }
  FramePool& pool = Pool();
  std::lock_guard lock(pool.mutex);
  PushFree(pool, frame, c);
}

uint64_t RoutineFramesGrown() { return framesGrown.load(std::memory_order_relaxed); }

}  // namespace pursuit::detail

namespace pursuit {

void KeepRoutineFrames(std::size_t perClass, std::size_t largestFrame) {
  using namespace detail;
  const std::size_t top = std::min(ClassOf(largestFrame), kClasses - 1);
  FramePool& pool = Pool();
  std::lock_guard lock(pool.mutex);
  for (std::size_t c = 0; c <= top; ++c) {
    while (pool.freeCount[c] < perClass) {
      framesGrown.fetch_add(1, std::memory_order_relaxed);
      PushFree(pool, ::operator new((c + 1) * kGranule), c);
    }
  }
}

}  // namespace pursuit
