#pragma once
// The auto jump on the player's car: while armed, the car hops over whatever
// comes within 5 units (a pursuer, a prop, a wall): up 9 units and down in
// 0.8 s on the air layer, then a squash on landing. The "auto jump" powerup
// arms it (GameManager::AutoJump); the landing disarms it once the powerup
// has run out.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/tween/tween_handle.h"

namespace pursuit {

class Collider;
class Rigidbody;

class AutoJump : public Cloneable<AutoJump> {
 public:
  static constexpr int kAutoJumpItem = 26;
  static constexpr float kReach = 5.f;

  bool activated = false;
  bool jumpingBusy = false;
  float jumpDur = 0.8f;
  float jumpHeight = 3.f;
  float jumpAnimPercent = 0.f;
  Vec3 jumpingPos{0.f};
  Vec3 skaalaus{1.f, 0.4f, 1.f};
  Ref<Rigidbody> rb;
  TweenHandle myTween, jumpLandedTween;
  // A dark patch (a child of the car, may be empty) left on the ground under
  // the car while it is up, smaller the higher it goes: the camera rises with
  // the car, so without it a hop hardly shows from above.
  ObjectRef shadow;

  void CallJump();
  void Remove();
  // Something on the blast layers (not the ground, not the car) is within reach.
  bool SomethingNear();

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDisable() override;
  void RemapRefs(RefRemap& remap) override;

 private:
  void Landed();
  void PlaceShadow();
  std::vector<Collider*> found_;
};

}  // namespace pursuit
