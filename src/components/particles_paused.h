#pragma once
// Runs a particle system on real time, so sparks and smoke keep moving over the
// stopped game of the menus and the pause panel.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/particle_system.h"

namespace pursuit {

class ParticlesPaused : public Cloneable<ParticlesPaused> {
 public:
  Ref<ParticleSystem> myParticles;  // empty: the one on this object

  void Awake() override;
  void Update() override;
  void RemapRefs(RefRemap& remap) override { remap(myParticles); }
};

}  // namespace pursuit
