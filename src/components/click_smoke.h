#pragma once
// A puff of smoke from a locked car in the showroom each time the player taps it.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/particle_system.h"

namespace pursuit {

class ClickSmoke : public Cloneable<ClickSmoke> {
 public:
  Ref<ParticleSystem> myParticles;  // empty: the one on this object

  void Awake() override;
  void Update() override;
  void RemapRefs(RefRemap& remap) override { remap(myParticles); }

 private:
  bool wasClicked_ = false;  // one puff per tap
};

}  // namespace pursuit
