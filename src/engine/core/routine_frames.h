#pragma once
// Where routines keep their coroutine frames. A run starts short routines all
// the time (a tile's one-frame flash on a round change, a pursuer's timed
// state), so a frame that ends goes onto a free list of its size class and the
// next routine of that size takes it instead of the heap. The lists only grow,
// to the most frames of each size alive at once; frames over 2 KiB come from
// the heap every time.
#include <cstddef>
#include <cstdint>

namespace pursuit::detail {

void* AllocateRoutineFrame(std::size_t size);
void FreeRoutineFrame(void* frame, std::size_t size) noexcept;

// Frames taken from the heap for the free lists since the program started: how
// far the lists grew. A long session whose count still climbs after its first
// minutes keeps more routines alive at once than before (the soak watches it).
uint64_t RoutineFramesGrown();

}  // namespace pursuit::detail

namespace pursuit {

// Tops up every size class up to `largestFrame` bytes to at least `perClass`
// free frames, so the first routines of a kind started mid-run (two checks
// that overlap for the first time) find one kept rather than going to the heap.
// A scene calls it while it loads.
void KeepRoutineFrames(std::size_t perClass, std::size_t largestFrame);

}  // namespace pursuit
