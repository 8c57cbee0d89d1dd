#pragma once
// The missile silo under the desert sand. Driving onto it blows the sand away,
// opens the doors and calls in an air strike ahead of the car; 1.2 s later its
// missiles rise and are counted towards "LAUNCH 50 MISSILES"; 5 s after the
// launch the doors close and the silo can be set off again.
#include <vector>

#include "components/anim_mover.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/renderer.h"

namespace pursuit {

class MissileSilo : public Cloneable<MissileSilo> {
 public:
  static constexpr float kLaunchDelay = 1.2f, kReArmDelay = 5.f;

  std::vector<Ref<Renderer>> sand;
  std::vector<Ref<AnimMover>> siloDoors;
  std::vector<Ref<AnimMover>> missiles;
  ObjectRef dustTemplate;
  bool isDone = false;
  int launches = 0;

  void Awake() override;
  void OnEnable() override;
  void OnTriggerEnter(Collider& other) override;
  void RemapRefs(RefRemap& remap) override;

 private:
  void Launch();
  void Close();
};

}  // namespace pursuit
