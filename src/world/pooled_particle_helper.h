#pragma once
// Restarts a particle emitter on each reuse of a pooled copy: emission on and
// playing when the copy wakes, off and cleared when it goes back, so the next
// use starts its particles from the beginning.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/particle_system.h"

namespace pursuit {

class PooledParticleHelper : public Cloneable<PooledParticleHelper> {
 public:
  // Empty: the object's own particle system.
  Ref<ParticleSystem> myParticles;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void RemapRefs(RefRemap& remap) override { remap(myParticles); }
};

}  // namespace pursuit
