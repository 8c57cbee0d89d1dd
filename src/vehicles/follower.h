#pragma once
// The camera rig: a node that carries the game camera and follows the player's
// car with a soft lag. It stays put (locked) until the run starts; the game
// manager sets its target and releases it. It moves after every other frame
// work, so it sees where the car ended the frame.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace pursuit {

class Follower : public Cloneable<Follower> {
 public:
  ObjectRef target;
  bool smooth = true;
  float smoothSpeed = 3.5f;
  bool movementLock = true;
  Vec3 wantedPos{0.f};
  Vec3 targetPrevPos{0.f};

  void SetTarget(GameObject* node);
  void ReleaseMovement() { movementLock = false; }

  void OnEnable() override;
  void LateUpdate() override;
  void RemapRefs(RefRemap& remap) override { remap(target); }

 private:
  // Frames since activation: the first placement comes one frame later.
  int framesActive_ = 0;
};

}  // namespace pursuit
