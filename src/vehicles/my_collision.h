#pragma once
// Hit points and wrecks of every car, the player's and each pursuer's. Contacts
// and powerup hits turn into damage here; a car at zero hit points is wrecked:
// it leaves debris (a pursuer) or breaks apart (the player's car), reports the
// wreck to the game manager and its object is deactivated, never destroyed.
// Becoming active again starts a new life with full hit points.
//
// PlayerDeath sits beside it on the player's car and ends the run when that
// car's object is deactivated.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object_id.h"
#include "engine/core/ref.h"
#include "engine/physics/physics_types.h"
#include "engine/render/material.h"
#include "world/collision_layers.h"

namespace pursuit {

class Renderer;
class Rigidbody;

class MyCollision : public Cloneable<MyCollision> {
 public:
  // The layers a car moves between.
  // A car farther than this from the player (squared) goes to the far layer.
  static constexpr float kFarSquared = 900.f;
  static constexpr float kGiantScale = 2.6f;
  static constexpr float kShrunkScale = 0.3f;
  static constexpr float kItemChance = 0.45f;
  static constexpr float kAltDebrisChance = 0.3f;
  static constexpr float kBlinkSeconds = 1.f;
  static constexpr float kPartMass = 40.f;
  static constexpr float kDetachedPartLife = 4.f;

  // --- settings (the car's template) ------------------------------------------------
  int hitpoints = 1;
  LayerMask mask = kAllLayers;
  float damageRate = 0.4f;  // no further damage this long after a hit
  ObjectRef debris, altDebris, frozenDebris;
  Vec3 tmpFix{0.f};  // wreck offset from the car
  ObjectRef myPart;  // comes off at the first hit that is not lethal
  bool destroyDetachedPart = false;
  bool explode = true;
  bool countCrash = true;
  bool isFrozen = false;
  bool swat = false;
  std::vector<Ref<Renderer>> paintable;  // body parts: blink, fly apart
  std::vector<ObjectRef> extraParts;     // hidden when the car breaks
  bool isPlayer = false;
  bool distGhost = false;
  float pushForce = 6.6f;
  Vec3 upForce{0.f, 1.67f, 0.f};
  std::array<int, 4> torquesUp{-15, -5, 7, 15};
  std::array<int, 4> torquesRight{-35, -24, 24, 35};
  std::array<int, 4> torquesForward{-40, -25, 30, 40};

  // --- state ------------------------------------------------------------------------
  Ref<Rigidbody> rb;
  int initHitpoints = 1;
  float nextDamage = 0.f;
  bool isDone = false;
  bool godmode = false;
  bool giveItem = false;
  bool shrunken = false;
  int origLayer = 0;
  bool isCop = false;
  bool debrisMissing = false;
  MaterialPtr origMat;
  std::vector<ObjectRef> myParts;
  Vec3 cPoint{0.f};
  float blinkEnd = 0.f;  // game time the damage blink stops
  bool blinking = false;
  // A contact handed over by the other car, so the engine's report is skipped.
  static constexpr uint64_t kNoFrame = ~uint64_t{0};
  ObjectId handedFrom;
  uint64_t handedFrame = kNoFrame;

  // --- damage and wrecks --------------------------------------------------------------
  void Damage(int dmg);
  void DroneShot() { Damage(1); }
  void Kill();
  void ShrunkenKill();
  void KillByExplosion();
  void ClearKill(bool airStruck);
  void SilentKill();
  void FreezeKill();
  void ShrinkMe();
  void SetGod(bool on);
  void ToggleGod() { SetGod(!godmode); }
  void GainHealth(int amount) { hitpoints += amount; }
  int getHealth() const { return hitpoints; }
  bool isShrunken() const { return shrunken; }
  void ResetYPos();
  void ReturnToPool();

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnCollisionEnter(const Collision& collision) override;
  void RemapRefs(RefRemap& remap) override;

 private:
  float Now() const;
  void Contact(const Collision& collision);
  bool Player() const { return isPlayer; }
  void BreakApart();
  void LeaveDebris(const GameObject& wreck, bool matchScale);
  void DetachPart();
  void Blink(bool on);
  void Pooled(const char* name, Vec3 at) const;
};

// Ends the run when the player's car object is deactivated, unless the game
// manager is exchanging the car (it clears the flag, or is mid-exchange).
class PlayerDeath : public Cloneable<PlayerDeath> {
 public:
  bool leadsToGameover = true;
  void DisableMe() { leadsToGameover = false; }
  void OnDisable() override;
};

}  // namespace pursuit
