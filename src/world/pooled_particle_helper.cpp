/*
 * Switches a particle system on and off with its object; the system is looked up once, and without
 * one both hooks do nothing.
 */
#include "world/pooled_particle_helper.h"

namespace pursuit {

void PooledParticleHelper::Awake() {
  if (!myParticles) myParticles = GetComponent<ParticleSystem>();
}

void PooledParticleHelper::OnEnable() {
  if (ParticleSystem* ps = myParticles.get()) {
    ps->emissionEnabled = true;
    ps->Play();
  }
}

void PooledParticleHelper::OnDisable() {
  if (ParticleSystem* ps = myParticles.get()) {
    ps->emissionEnabled = false;
    ps->Stop(true);
  }
}

}  // namespace pursuit
