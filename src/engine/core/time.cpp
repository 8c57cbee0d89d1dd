#include "engine/core/time.h"

#include <algorithm>
#include <cmath>

namespace pursuit {

int Time::BeginFrame(double realDelta) {
  if (!std::isfinite(realDelta) || realDelta < 0.0) realDelta = 0.0;
  realDelta = std::min(realDelta, kMaxFrameDelta);
  ++frames_;
  realDelta_ = static_cast<float>(realDelta);
  realTime_ += realDelta;
  const double scaled = realDelta * timeScale_;
  delta_ = static_cast<float>(scaled);
  time_ += scaled;
  accumulator_ += scaled;
  // A tiny tolerance so that 0.02 + 0.02 + ... does not lose a step to rounding.
  auto due = static_cast<int>(std::floor(accumulator_ / kFixedStep + 1e-9));
  if (due > kMaxStepsPerFrame) {
    // Drop the backlog from game time too, so the game slows down instead of
    // the physics falling behind the clock for good.
    due = kMaxStepsPerFrame;
    const double dropped = accumulator_ - due * kFixedStep;
    time_ -= dropped;
    delta_ = static_cast<float>(scaled - dropped);
    accumulator_ = due * kFixedStep;
  }
  accumulator_ -= due * kFixedStep;
  if (accumulator_ < 0.0) accumulator_ = 0.0;
  return due;
}

void Time::BeginFixedStep() {
  ++fixedSteps_;
  inFixedStep_ = true;
}

void Time::EndFixedStep() { inFixedStep_ = false; }

}  // namespace pursuit
