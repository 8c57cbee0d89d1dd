#pragma once
// A coin: the token of a powerup. When it appears it hops up and comes down with
// a bounce; a coin that lands within reach of the car, or that is driven over,
// flies into the car and is collected (GameManager::CollectCoin), which makes the
// next powerup of the run ready. A wandering coin drives about on its own. A coin
// not collected blinks for its last two seconds and vanishes a minute after it
// appeared; one that lands over no ground vanishes at once.
//
// Coins are pooled: activation starts the whole life afresh, deactivation ends
// it. The hop and the fall advance with the physics step, the flight into the
// car with the frame, all without tweens, so a coin coming and going allocates
// nothing. The visible mesh is the renderer of the first child, which also spins.
#include <limits>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "world/collision_layers.h"

namespace pursuit {

class Collider;

class Coin : public Cloneable<Coin> {
 public:
  static constexpr float kHopHeight = 6.f;
  // Closer than this (squared) when the hop tops out: straight into the car.
  static constexpr float kQuickMagnet2 = 200.f;
  // Closer than this when it lands: into the car as well.
  static constexpr float kLandingMagnet = 10.f;

  bool trackable = false;   // listed with the game manager's wandering coins while active
  bool autoMagnet = false;  // flies to the car right after the hop, wherever it is
  bool doWander = false;    // drives about on its own after landing
  float lifespan = 60.f;
  float removeAt = 0.f;
  float blinkAfter = std::numeric_limits<float>::infinity();
  float blinkRate = 0.1f;
  float nextBlink = 0.1f;
  float jumpTime = 0.3f;
  Vec3 birthPos{0.f};
  float magnetTime = 0.225f;
  bool ready = false;  // landed: may be collected
  bool busy = false;   // flying into the car
  ObjectRef target;
  Vec3 startPos{0.f};
  float myJourneyPercent = 0.f;
  Vec3 dir{0.f, 0.f, 1.f};
  int speed = 12;
  bool movementPaused = false;
  float pauseRate = 2.f;
  float sleepDuration = 0.4f;
  float nextPauseAt = 0.f;
  // The look: degrees a second the mesh turns about the vertical.
  float spinSpeed = 240.f;

  void Magnetize();
  void Picked();
  void Remove();
  void Reset();

  // Where the coin is in its life.
  enum class Stage { Hopping, Falling, Bouncing, Landed, Flying };
  Stage stage() const { return stage_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void RemapRefs(RefRemap& remap) override;

 private:
  float Now() const;
  void HopDone();
  void Landing();
  void Wander(float now);
  void Turn(int minDegrees, int maxDegreesExclusive);
  void ShowMesh(bool on);
  bool InRun() const;

  Stage stage_ = Stage::Hopping;
  float stageTime_ = 0.f;  // seconds of the current hop or fall
  float flightTime_ = 0.f;
  bool meshShown_ = true;
};

}  // namespace pursuit
