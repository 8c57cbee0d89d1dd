#pragma once
// A spear trap of the ruins: the plate under the road, driven over, shoots the
// spears up; 2.4 s later they sink back and the trap is armed again.
#include <vector>

#include "components/anim_mover.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace pursuit {

class SpearTrap : public Cloneable<SpearTrap> {
 public:
  static constexpr float kRetract = 2.4f;

  std::vector<Ref<AnimMover>> spears;
  Ref<AnimMover> triggerAnim;
  Ref<AudioSource> myAudio;
  bool isDone = false;

  void OnEnable() override;
  void OnTriggerEnter(Collider& other) override;
  void RemapRefs(RefRemap& remap) override;

 private:
  void Retract();
};

}  // namespace pursuit
