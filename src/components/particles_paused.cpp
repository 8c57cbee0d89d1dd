/*
 * Steps the particle system by hand with unscaled frame time, which still advances when game time
 * is stopped.
 */
#include "components/particles_paused.h"

#include "engine/core/world.h"

namespace pursuit {

void ParticlesPaused::Awake() {
  if (!myParticles) myParticles = GetComponent<ParticleSystem>();
}

void ParticlesPaused::Update() {
  if (ParticleSystem* p = myParticles.get()) p->Simulate(world().time().unscaledDeltaTime());
}

}  // namespace pursuit
