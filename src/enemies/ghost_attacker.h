#pragma once
// A released ghost. It floats above and behind the player's car and hunts
// pursuers within 30 units, never one another ghost has claimed: it flies
// straight at its victim, and a pursuer that stays in its grasp for
// `stayTreshold` seconds is wrecked. After `maxKillCount` wrecks, or once the
// run is over, it rises out of sight for good.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/physics_types.h"

namespace pursuit {

class Collider;

class GhostAttacker : public Cloneable<GhostAttacker> {
 public:
  static constexpr float kSearchRadius = 30.f;
  static constexpr float kTurnRate = 7.f;

  ObjectRef target;
  Vec3 targetPos{0.f};
  Vec3 startPos{0.f};
  LayerMask myMask = kAllLayers;
  float heightPosFix = 0.5f;
  int maxKillCount = 3;
  int killCount = 0;
  bool ghostDone = false;
  std::string idleAnim = "ghost_still", biteAnim = "ghost_bite";
  // The clip playing and its speed, for the ghost's look to follow.
  std::string playing = "ghost_still";
  float animSpeed = 1.f;
  Vec3 randomPos{0.f};
  Vec3 prevPos{0.f};
  Vec3 curVel{0.f}, targetDir{0.f};
  int height = 9;
  float slowness = 0.92f;
  float speed = 3.9f;
  float attackSpeed = 28.f;
  float offsetRight = 4.f, offsetForward = 4.f;
  float stayed = 0.f;
  float stayTreshold = 0.9f;

  void SetTarget(GameObject* node);

  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void RemapRefs(RefRemap& remap) override;

 private:
  void FindTarget();
  void Play(const std::string& clip, float speedFactor = 1.f);
  void NewRandomPos();
  std::vector<Collider*> found_;
  std::vector<GameObject*> seen_;
};

}  // namespace pursuit
