// CopAI: the start of a life, the frame step (scripted movements, the kamikaze
// rule, the dodge chance, grip and speed, body roll, brake lights, jumps) and
// the timed states.
#include "enemies/cop_ai.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "game/game_manager.h"
#include "vehicles/car_manager.h"

namespace pursuit {

namespace {

// value += (target - value) * clamp(rate, 0, 1): the game's easing step.
float Approach(float value, float target, float rate) {
  // The clamp keeps a long frame from overshooting the target. At a rate of 3 per second, a 0.02 s
  // frame closes 6% of the gap.
  return value + (target - value) * Clamp01(rate);
}
Vec3 Approach(Vec3 value, Vec3 target, float rate) {
  return value + (target - value) * Clamp01(rate);
}

// Angle between two directions, 0 when either has no length.
float SafeAngle(Vec3 a, Vec3 b) {
  // A vector without length has no direction to measure. This does occur: curVel is zero right
  // after Spawn.
  if (glm::dot(a, a) < 1e-12f || glm::dot(b, b) < 1e-12f) return 0.f;
  return Angle(a, b);
}

constexpr float kKamikazeRay = 25.f;
constexpr float kDodgeRadius = 5.f;
constexpr float kDodgeReach = 15.f;
// A cosine: the other car counts as heading here when its forward direction is within about 48
// degrees of the line to this one.
constexpr float kHeadingAtMe = 0.67f;
constexpr float kLowestHeight = -5.f;
constexpr float kGroundedHeight = 1.f;
// Pursuers stand with their pivot on the ground; the probes look ahead from
// this high up, through the bodies of the cars they look for.
constexpr float kProbeLift = 0.6f;

}  // namespace

float CopAI::Now() const { return static_cast<float>(world().time().time()); }

// Bullet time suspends the control without extending it, since playerControlEnds keeps running out
// meanwhile.
bool CopAI::hasPlayerControl() const {
  const GameManager* gm = GameManager::Instance();
  const bool bullet = gm && gm->run().timeMode == TimeMode::bulletTime;
  return Now() < playerControlEnds && !bullet;
}

// --- timed states -----------------------------------------------------------------------

void CopAI::Sladitus() { sladitusEndTime = Now() + sladitusDuration; }
// A repeated call restarts the one second from now instead of adding to it.
void CopAI::Hidaste() { stickyEndTime = Now() + 1.f; }
void CopAI::Scare() { scareTime = Now() + 0.8f; }

// Can only lengthen the state: with 3 s left, a call with 1 s changes nothing.
void CopAI::MakeDizzy(float dur) {
  const float end = Now() + dur;
  if (end > dizzynessEndsAt) dizzynessEndsAt = end;
}

// `endTime` is a delay from now, not a clock time. A newer modifier replaces the older one, and
// cancelling the earlier call keeps it from ending the new effect too soon. CancelInvoke takes no
// name here, so other pending calls of this component go as well.
void CopAI::ExternalModifier(float modifiedFriction, float endTime) {
  friction = modifiedFriction;
  externalEffect = true;
  CancelInvoke();
  Invoke("EndExternalEffects", endTime, [this] { EndExternalEffects(); });
}

void CopAI::EndExternalEffects() {
  externalEffect = false;
  friction = initFriction;
}

// --- a life begins ------------------------------------------------------------------------

void CopAI::Awake() {
  if (!rb) rb = GetComponent<Rigidbody>();
  if (Rigidbody* body = rb.get()) body->useGravity = useGravity;
  // The resting grip, recorded before play changes `friction`; Ctrl eases back to it and
  // EndExternalEffects restores it.
  initFriction = friction;
  // Sliding must not give more grip than driving straight.
  if (sideFriction > friction) sideFriction = friction;
  // Room for a crowd ahead, so the kamikaze ray does not grow its list mid-chase.
  rayHits_.reserve(16);
}

void CopAI::OnEnable() {
  // Tween handles copied from a template name the template's tweens, not ours.
  jumpTween = {};
  jumpLandedTween = {};
  jumpingBusy = false;
  jumpAnimPercent = 0.f;
  Spawn();
}

// Runs on each activation, so a pursuer that is used again starts without the flags, dodge count
// and velocity of its last life.
void CopAI::Spawn() {
  Random& random = world().random();
  const float now = Now();
  if (jumper) nextJump = now + jumpRate;
  nearCheckDone = didEnd = bump = false;
  dodgeTimes = 0;
  lastDist = 0.f;
  comingCloser = false;
  // Spreads the pursuers that mirror the player's speed: at a car speed of 20 they start between
  // 16 and 22.
  variance = random.Range(0.8f, 1.1f);
  sladitusDuration = random.Range(0.05f, 0.5f);
  startAngle = transform().eulerAngles().y;
  lastTurnValue = startAngle;
  initForwardDir = transform().forward();
  // Flattened so that the sine movement built on these directions stays level.
  initForwardDir.y = 0.f;
  initRightDir = transform().right();
  initRightDir.y = 0.f;
  if (movementOverride == MovementOverride::zigzag && !zigzagVariant) startAngle += 45.f;
  if (GameManager* gm = GameManager::Instance()) {
    // didEnd is set here so that Update does not run GameEnded for a pursuer that appears after
    // the end. Speed and target are left as they were.
    if (gm->run().gameOver) {
      didEnd = true;
      return;
    }
    const CarManager* cm = CarManager::Instance();
    const float carSpeed = cm ? cm->speed : gm->enemyInitSpeed;
    const float carFriction = cm ? cm->friction : 1.f;
    // Ordinary pursuers get a fresh speed by the first rule that applies. A kamikaze keeps its own
    // speed unless the mirrored one is higher.
    if (!kamikaze) {
      if (manualSpeed) {
        speed = minMax.y;
      } else if (mirrorPlayerSpeed) {
        speed = carSpeed * variance;
      } else {
        speed = gm->enemyInitSpeed;
      }
    } else if (mirrorPlayerSpeed) {
      speed = std::max(speed, carSpeed * carFriction * variance);
    }
    target = gm->getPlayerTransform(false);
  }
  curVel = kVecZero;
  if (Rigidbody* body = rb.get()) body->SetVelocity(kVecZero);
  randomDir = random.Value() < 0.5f ? 1 : -1;
}

void CopAI::OnDisable() {
  // A pursuer that leaves mid-jump comes back on the ground, at its own size.
  jumpTween.Kill();
  jumpLandedTween.Kill();
  if (jumpingBusy) {
    jumpingBusy = false;
    // Moves it back only if it is still on the air layer, so another layer set meanwhile is kept.
    if (gameObject().layer() == kAirLayer) gameObject().SetLayer(kPursuerLayer);
    transform().SetLocalScale(kVecOne);
  }
  CancelInvoke();
  // CancelInvoke has just dropped the call that would end the effect, so it is ended by hand;
  // otherwise the changed friction would last into the next life.
  if (externalEffect) EndExternalEffects();
}

void CopAI::RemapRefs(RefRemap& remap) {
  remap(rb);
  remap(target);
  remap(carBody);
  remap(brakeLights);
}

// --- the frame step -------------------------------------------------------------------------

bool CopAI::PlayerNear(const GameManager& gm) const {
  // Compares squared distances, which saves a square root per check.
  const Vec3 d = gm.getPlayerPos() - transform().position();
  return glm::dot(d, d) < kNearSquared;
}

void CopAI::BrakeToStop(float dt) {
  skid = true;
  curVel = Approach(curVel, kVecZero, 3.f * dt);
}

// The order decides which behaviour wins: game over, then a halted chase, then the scripted
// movements, then the kamikaze rule, and last the ordinary chase. Each of the earlier cases
// returns, so dodging, Ctrl, tilting, brake lights and jumps belong to the ordinary chase alone.
void CopAI::Update() {
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  const float dt = world().time().deltaTime();
  // A pursuer in mid-jump passes this by until jumpingBusy clears, so its ending waits for the
  // jump.
  if (gm->run().gameOver && !jumpingBusy) {
    if (!didEnd) {
      didEnd = true;
      GameEnded();
    }
    if (Rigidbody* body = rb.get()) body->useGravity = true;
    return;
  }
  if (!gm->run().gameStarted || gm->isHalted()) return;

  // Happens once per life; Spawn clears nearCheckDone.
  if (movementOverride == MovementOverride::turnNear && !nearCheckDone && PlayerNear(*gm)) {
    nearCheckDone = true;
    rattilukko = false;
    playerControlEnds = Now() + 5.f;
  }
  if (movementOverride == MovementOverride::stopNear) {
    // Braking starts on the frame after the player came near and goes on even if the player leaves
    // again.
    if (nearCheckDone) {
      BrakeToStop(dt);
      return;
    }
    if (PlayerNear(*gm)) {
      nearCheckDone = true;
      rattilukko = true;
    }
  }
  switch (movementOverride) {
    case MovementOverride::zigzag:
    case MovementOverride::circle:
      skid = true;
      curVel = transform().forward();
      return;
    case MovementOverride::sine: {
      skid = true;
      // Swings between -1 and 1 about every 0.7 s (2π / 9), on the real-time clock.
      const float a = std::sin(9.f * static_cast<float>(world().time().realTime()));
      const Vec3 sum = initForwardDir + initRightDir * a;
      const Vec3 d = glm::dot(sum, sum) > 1e-12f ? glm::normalize(sum) : kVecZero;
      curVel = d + initRightDir * a * 0.2f;
      return;
    }
    default:
      break;
  }
  if (kamikaze) {
    if (CarAhead()) {
      BrakeToStop(dt);
    } else {
      skid = false;
      curVel = Approach(curVel, transform().forward(), 3.f * dt);
    }
    return;
  }

  const bool fear = gm->isFear();
  // The probe stands last because it casts into the world and updates lastDist, which should not
  // happen when dodging is ruled out.
  if (!jumper && dodgeTimes < maxDodgeTimes && !fear && DodgeProbe()) {
    ++dodgeTimes;
    // The attempt is already counted, so it uses up one of maxDodgeTimes even when the 35% chance
    // fails.
    if (world().random().Value() < 0.35f) playerControlEnds = Now() + 2.f;
  }
  Ctrl(*gm, dt);
  Tilting(*gm, dt);
  BrakeLights();
  if (jumper && !jumpingBusy) {
    // Continuous jumpers go by the timer; the others jump whenever the player is near and no jump
    // is in progress.
    if (jumpCondition == JumpCondition::continuous) {
      if (Now() > nextJump) {
        nextJump = Now() + jumpRate;
        CallJump();
      }
    } else if (PlayerNear(*gm)) {
      CallJump();
    }
  }
}

// Levels the body and sends the car straight ahead at the speed it had. Update calls it once,
// guarded by didEnd.
void CopAI::GameEnded() {
  if (GameObject* body = carBody.get()) body->transform.SetLocalRotation(kQuatIdentity);
  if (Rigidbody* body = rb.get()) {
    body->SetVelocity(transform().forward() * glm::length(body->velocity()));
  }
}

// Works out grip first, then the wanted direction, then speed, because each uses the result before
// it. `skid` set here also decides the speed target below and the brake lights afterwards.
void CopAI::Ctrl(const GameManager& gm, float dt) {
  // Set once the car has fallen too low; from then on Ctrl does nothing until Spawn clears it.
  if (bump) return;
  const float height = transform().position().y;
  // A scripted jump counts as grounded, so the car keeps steering and is not handed to the physics
  // as if knocked up.
  grounded = jumpingBusy || height <= kGroundedHeight;
  const Vec3 forward = transform().forward();

  // Only the first matching case applies. Above 30 degrees just the modifier drops, while between
  // 10 and 30 the car skids and its friction eases down, or back up once it slides at angleLimit
  // or more.
  if (isSlippery()) {
    friction = Approach(friction, sideFriction, dt * sladitusDuration * 2.f);
  } else if (IsScared()) {
    friction = Approach(friction, initFriction, 2.f * dt);
  } else if (steerAngle > 30.f) {
    frictionModifier = Approach(frictionModifier, minFriction, 2.f * dt);
  } else if (steerAngle > 10.f) {
    if (!externalEffect) skid = true;
    if (SafeAngle(curVel, forward) < static_cast<float>(angleLimit)) {
      friction = Approach(friction, sideFriction, dt * deceleration);
    } else {
      friction = Approach(friction, initFriction, dt * acceleration);
    }
  } else {
    frictionModifier = Approach(frictionModifier, 1.f, 2.f * dt);
    skid = false;
    friction = Approach(friction, initFriction, dt * acceleration);
  }

  if (!grounded) {
    // Knocked into the air: the physics has it until it lands.
    speed = Approach(speed, 0.f, dt * deceleration);
    if (Rigidbody* body = rb.get()) body->useGravity = true;
  } else {
    Vec3 wanted = forward * friction;
    // The ray is cast only for cars with doSlowdown set.
    if (doSlowdown && CarAhead()) wanted *= 0.7f;
    if (hasPlayerControl()) {
      curVel = Approach(curVel, wanted, 5.f * dt);
      brake = Approach(brake, 0.6f, 2.f * dt);
    } else {
      brake = 1.f;
      // Grip enters squared: at friction 0.5 and modifier 1, a 0.02 s frame closes 0.5% of the
      // gap, against 10% under player control.
      curVel = Approach(curVel, wanted, friction * friction * dt * frictionModifier);
    }

    const CarManager* cm = CarManager::Instance();
    if (isSticky()) {
      speed = Approach(speed, 0.f, 3.f * dt);
    } else if (manualSpeed) {
      // While skidding, speed moves to the lower value at the acceleration rate; otherwise it
      // creeps towards the upper one at 0.25 per second. The last branch has the same shape, with
      // the game manager's initial and top speeds.
      speed = skid ? Approach(speed, minMax.x, dt * acceleration)
                   : Approach(speed, minMax.y, 0.25f * dt);
    } else if (mirrorPlayerSpeed && cm) {
      speed =
          skid ? Approach(speed, cm->speed * variance, dt * acceleration)
               : Approach(speed, cm->speed * cm->friction * cm->rotModifier * variance, 0.5f * dt);
    } else {
      speed = skid ? Approach(speed, gm.enemyInitSpeed, dt * acceleration)
                   : Approach(speed, gm.enemyTopSpeed, 0.25f * dt);
    }
  }
  // Beyond this depth the car counts as fallen off.
  if (height < kLowestHeight) bump = true;
}

void CopAI::Tilting(const GameManager& gm, float dt) {
  GameObject* body = carBody.get();
  if (!body) return;
  const float roll = gm.run().gameOver ? 0.f : steer * tiltAngle;
  const Quat wanted = QuatFromEuler({0.f, 0.f, roll});
  // Turns part of the way each frame, so the body leans into a bend gradually; the clamp stops a
  // long frame at the wanted roll.
  body->transform.SetLocalRotation(
      glm::slerp(body->transform.localRotation(), wanted, Clamp01(dt * 2.5f * tiltSpeed)));
}

void CopAI::BrakeLights() {
  for (const Ref<Renderer>& r : brakeLights) {
    if (Renderer* lamp = r.get()) lamp->SetEnabled(skid);
  }
}

bool CopAI::CarAhead() {
  PhysicsWorld* physics = PhysicsWorld::Of(world());
  if (!physics) return false;
  // The ray starts inside our own body; our own colliders do not count.
  physics->RaycastAll(transform().position() + kVecUp * kProbeLift, transform().forward(), rayHits_,
                      kKamikazeRay, LayerBit(kPlayerLayer) | LayerBit(kPursuerLayer),
                      QueryTriggers::Ignore);
  // Any foreign hit is enough, so the order of the hits does not matter. Comparing roots also
  // leaves out colliders on this car's own child objects.
  for (const RaycastHit& hit : rayHits_) {
    if (hit.gameObject && hit.gameObject->root() != gameObject().root()) return true;
  }
  return false;
}

// True when something on playerMask ahead is both closer than at the last hit and heading this
// way. A miss leaves lastDist untouched.
bool CopAI::DodgeProbe() {
  comingCloser = false;
  PhysicsWorld* physics = PhysicsWorld::Of(world());
  if (!physics) return false;
  RaycastHit hit;
  const Vec3 from = transform().position() + kVecUp * kProbeLift;
  if (!physics->SphereCast(from, kDodgeRadius, transform().forward(), hit, kDodgeReach, playerMask,
                           QueryTriggers::Ignore) ||
      !hit.gameObject) {
    return false;
  }
  // lastDist is 0 after Spawn, so the first hit of a life only records a distance and cannot
  // trigger a dodge.
  if (hit.distance < lastDist) {
    const Transform& other = hit.gameObject->transform;
    const Vec3 toMe = from - other.position();
    // The length check comes first, because normalising a zero vector would give no usable
    // direction.
    if (glm::dot(toMe, toMe) > 1e-12f &&
        glm::dot(glm::normalize(toMe), other.forward()) >= kHeadingAtMe) {
      comingCloser = true;
    }
  }
  lastDist = hit.distance;
  return comingCloser;
}

}  // namespace pursuit
