#pragma once
// The clone powerup: ten copies of the player's car in formation round it,
// each at its own place (a mix of fixed offsets ahead, behind and beside the
// car, at a random distance scale). Some glide straight to their place, most
// drive there with their own grip and speed, so the formation breathes as the
// car turns. A clone that touches a pursuer or a prop takes it off the road in
// one explosion and goes with it; the wreck count does not change.
#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/physics/physics_types.h"

namespace pursuit {

class Collider;

class PlayerClone : public Cloneable<PlayerClone> {
 public:
  static constexpr int kPlaces = 10;
  static constexpr float kCrashRadius = 1.8f;

  ObjectRef target;
  int placementId = 0;
  Vec3 curVel{0.f}, targetDir{0.f};
  float friction = 1.7f;
  float speed = 5.f;
  float offset = 8.f;
  std::array<float, 3> randomOffset{8.f, 11.f, 14.f};
  std::array<float, 3> randomMultiplier{0.2f, 0.45f, 0.65f};
  float multiplier = 0.5f;
  Vec3 wantedPos{0.f};
  Quat wantedRot{1.f, 0.f, 0.f, 0.f};
  float heightPosFix = 0.f;
  float rotSpeed = 5.f;
  LayerMask maskOne, maskTwo;  // pursuers, props
  bool directMode = true;
  bool targetSet = false;

  PlayerClone();
  void SetTarget(GameObject* node, int id);
  void Remove();
  // Place `id` round a target at `t` facing `forward` with right `right`.
  static Vec3 Place(int id, Vec3 t, Vec3 forward, Vec3 right, float o, float m);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void RemapRefs(RefRemap& remap) override;

 private:
  void JumpToPlace();
  void CrashCheck();
  std::vector<Collider*> hits_;
  bool drawn_ = false;
};

// On the clone powerup's object: makes the ten clones one after another.
class MakeCloneCar : public Cloneable<MakeCloneCar> {
 public:
  static constexpr float kGap = 0.0375f;

  bool autoSpawn = true;
  int n = 0;
  ObjectRef target;

  // One more clone at the next place; nothing after ten, without a game
  // manager, or once the run is over. Returns the clone, or null.
  GameObject* DoClone();

  void Start() override;
  void RemapRefs(RefRemap& remap) override { remap(target); }

 private:
  Routine CloneAll();
};

}  // namespace pursuit
