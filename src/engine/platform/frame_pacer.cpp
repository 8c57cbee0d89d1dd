/*
 * Times each frame against the previous NextFrame call and holds it back until the cap's minimum
 * length has passed, first by sleeping, then by spinning.
 */
#include "engine/platform/frame_pacer.h"

#include <SDL.h>

namespace pursuit {

FramePacer::FramePacer(double maxFramesPerSecond) { SetCap(maxFramesPerSecond); }

void FramePacer::SetCap(double fps) { minFrame_ = fps > 0.0 ? 1.0 / fps : 0.0; }

double FramePacer::NextFrame() {
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  uint64_t now = SDL_GetPerformanceCounter();
  if (last_ == 0) {
    last_ = now;
    return 0.0;
  }
  double elapsed = static_cast<double>(now - last_) / frequency;
  if (elapsed < minFrame_) {
    // With 10.5 ms left, 9.5 is cut to a 9 ms sleep and the loop below spins out the remainder.
    const double rest = minFrame_ - elapsed;
    // Sleep most of it, spin the last millisecond for an even pace.
    if (rest > 0.002) SDL_Delay(static_cast<Uint32>((rest - 0.001) * 1000.0));
    do {
      now = SDL_GetPerformanceCounter();
      elapsed = static_cast<double>(now - last_) / frequency;
    } while (elapsed < minFrame_);
  }
  last_ = now;
  return elapsed;
}

}  // namespace pursuit
