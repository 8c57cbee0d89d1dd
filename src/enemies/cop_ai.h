#pragma once
// The driver of every pursuer. Each physics step it turns toward its target
// (normally the player's car) and sets its body's velocity; each frame it runs
// the same grip-and-slide model as the player's car, so pursuers drift, skid and
// overshoot. A kind of pursuer is a set of these fields on its template: plain
// chasing, or a scripted movement (sine wave, zigzag, circling, turn or stop
// when the player comes near), jumping, kamikaze driving, speed rules.
//
// Powerups and stage objects reach a pursuer through timed states (slippery,
// sticky, scared, dizzy, copying the player's steering, an outside grip
// effect); each is an end time compared with game time. Everything of one life
// is reset whenever the object becomes active, so pooled pursuers start clean.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/physics_types.h"
#include "engine/tween/tween_handle.h"
#include "world/collision_layers.h"

namespace pursuit {

class GameManager;
class Renderer;
class Rigidbody;

enum class MovementOverride {
  none = 0,
  sine = 1,
  zigzag = 2,
  circle = 3,
  turnNear = 4,
  stopNear = 5
};
enum class JumpCondition { playerNear = 0, continuous = 1 };

class CopAI : public Cloneable<CopAI> {
 public:
  // Squared distance at which the player counts as near (15 units).
  static constexpr float kNearSquared = 225.f;
  // The body never rises faster than this under its own driving (units per second).
  static constexpr float kMaxRise = 1.f;

  // --- template settings ------------------------------------------------------
  float rotSpeed = 4.f;
  float speed = 11.3f;
  float friction = 1.9f;
  float sideFriction = 0.8f;
  float acceleration = 1.1f;
  float deceleration = 0.14f;
  int angleLimit = 185;
  float frictionModifier = 1.f;
  float minFriction = 0.5f;
  ObjectRef carBody;
  std::vector<Ref<Renderer>> brakeLights;
  float tiltSpeed = 2.f;
  float tiltAngle = 10.f;
  bool useGravity = true;
  bool mirrorPlayerSpeed = false;
  bool manualSpeed = false;
  Vec2 minMax{5.f, 10.f};
  bool kamikaze = false;
  bool doSlowdown = false;
  bool jumper = false;
  JumpCondition jumpCondition = JumpCondition::playerNear;
  float jumpRate = 0.4f;
  float jumpHeight = 8.f;
  float jumpDur = 0.39f;
  Vec3 skaalaus{1.f, 0.4f, 1.f};
  MovementOverride movementOverride = MovementOverride::none;
  int zigzagAngle = 45;
  float zigzagRate = 0.5f;
  bool zigzagVariant = false;
  bool randomizeZigzag = false;
  int maxDodgeTimes = 1;
  LayerMask playerMask = LayerBit(kPlayerLayer);
  bool rattilukko = false;  // steering lock

  // --- state of one life --------------------------------------------------------
  Ref<Rigidbody> rb;
  ObjectRef target;
  Vec3 curVel{0.f};
  float initFriction = 1.9f;
  bool grounded = true;
  bool bump = false;
  float steer = 0.f;
  bool skid = true;
  float steerAngle = 0.f;
  float variance = 1.f;
  float lastTurnValue = 0.f;
  Vec3 wantedEuler{0.f};
  float sladitusDuration = 0.2f;
  float sladitusEndTime = 0.f;
  float stickyEndTime = 0.f;
  float playerControlEnds = 1.f;
  float brake = 1.f;
  float scareTime = 0.f;
  float dizzynessEndsAt = 0.f;
  bool externalEffect = false;
  bool didEnd = false;
  float startAngle = 0.f;
  bool nearCheckDone = false;
  Vec3 initForwardDir{0.f, 0.f, 1.f}, initRightDir{1.f, 0.f, 0.f};
  int randomDir = 1;
  float lastDist = 0.f;
  bool comingCloser = false;
  int dodgeTimes = 0;
  float nextZigzag = 0.5f;
  bool jumpingBusy = false;
  float jumpAnimPercent = 0.f;
  float nextJump = 0.f;
  TweenHandle jumpTween, jumpLandedTween;

  // --- from the rest of the game -----------------------------------------------------
  void UpdateTarget(GameObject* node) { target = node; }
  void Sladitus();
  void Hidaste();
  void Scare();
  void MakeDizzy(float dur);
  void ExternalModifier(float modifiedFriction, float endTime);
  void EndExternalEffects();
  void Bump() { bump = true; }
  void CallJump();

  bool isSlippery() const { return Now() < sladitusEndTime; }
  bool isSticky() const { return Now() < stickyEndTime; }
  bool IsScared() const { return scareTime > Now(); }
  bool isDizzy() const { return Now() < dizzynessEndsAt; }
  bool hasPlayerControl() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void FixedUpdate() override;
  void RemapRefs(RefRemap& remap) override;

 private:
  // Frame step pieces (cop_ai.cpp).
  void Spawn();
  void GameEnded();
  void Ctrl(const GameManager& gm, float dt);
  void Tilting(const GameManager& gm, float dt);
  void BrakeLights();
  void BrakeToStop(float dt);
  bool PlayerNear(const GameManager& gm) const;
  // The 25-unit ray ahead finds the player's car or another pursuer.
  bool CarAhead();
  bool DodgeProbe();
  // Physics step pieces (cop_ai_steer.cpp).
  void Drive(const GameManager& gm);
  void Rotate(const GameManager& gm, float dt);
  void SetYaw(float yaw);
  void JumpStep();
  void JumpLanded();
  float Now() const;

  std::vector<RaycastHit> rayHits_;
};

}  // namespace pursuit
