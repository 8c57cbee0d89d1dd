/*
 * A repeating timer moves index_ one star on and repaints the row; with three stars it runs 0, 1,
 * 2, 0. Starting from -1 leaves the row dim until the first step.
 */
#include "game/stars_anim.h"

namespace pursuit {

void StarsAnim::Awake() {
  Paint(-1);
  InvokeRepeating("Step", 0.f, animSpeed, [this] { Step(); });
}

void StarsAnim::Step() {
  const int n = static_cast<int>(stars.size());
  if (n == 0) return;
  index_ = (index_ + 1) % n;
  Paint(index_);
}

void StarsAnim::Paint(int lit) {
  for (int i = 0; i < static_cast<int>(stars.size()); ++i) {
    if (Image* s = stars[i].get()) {
      s->color = myColor;
      s->color.a = i <= lit ? 1.f : 0.2f;
    }
  }
}

}  // namespace pursuit
