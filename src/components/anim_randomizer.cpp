/*
 * Draws one shift and adds it to a whole group, in Awake because the tweens copy these values in
 * Start.
 */
#include "components/anim_randomizer.h"

#include "engine/core/world.h"

namespace pursuit {

void AnimRandomizer::Awake() {
  randomSeed += world().random().Range(-0.4f, 0.4f);
  for (const auto& ref : movers) {
    if (AnimMover* m = ref.get()) m->settings.duration += randomSeed;
  }
  for (const auto& ref : rotators) {
    if (AnimRotator* r = ref.get()) {
      r->Randomize(randomSeed);
      r->settings.duration += randomSeed;
    }
  }
}

}  // namespace pursuit
