/*
 * Drives the player's car from input to rigidbody velocity once per frame. Update turns steering
 * and CarManager's tuning into a yaw rate and curVel, a heading scaled by grip and turbo; Drive
 * multiplies that by speed, passes it through the wall handling and writes it to the body. Double
 * taps and the item button go to GameManager, and Tilting leans only the carBody node. CarManager
 * holds shared state: the steps read its friction and turbo and write back accel and the turbo
 * countdown. Update does nothing unless both managers exist and a game is running unpaused.
 */
#include "vehicles/car_ctrl.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "game/game_manager.h"
#include "progress/general_manager.h"
#include "progress/my_utils.h"
#include "vehicles/car_manager.h"
#include "vehicles/gamepad_manager.h"

namespace pursuit {
namespace {

float Rate(float r) { return std::clamp(r, 0.f, 1.f); }

// Amok's velocity along the car's forward axis (times the car's speed), and a
// speed-boost lane's share over the car's full turbo.
constexpr float kAmokSpeed = 3.f;
constexpr float kSpeedBoostFactor = 1.1f;
// Yaw rate, radians per second, per unit of steering × turn speed × turn constant.
constexpr float kYawPerTurn = 0.022f;

}  // namespace

void CarCtrl::RemapRefs(RefRemap& remap) {
  remap(rb);
  remap(carBody);
}

// Real time, not the game time used for movement, so slow motion does not stretch the double-tap
// window.
float CarCtrl::Now() const { return static_cast<float>(world().time().realTime()); }

void CarCtrl::Start() {
  if (!rb) rb = GetComponent<Rigidbody>();
  if (Rigidbody* body = rb.get()) body->useGravity = useGravity;
  mileage = 0.f;
  mileageUpdated = false;
  started_ = true;
  if (GameManager* gm = GameManager::Instance()) gm->AddParts(gameObject());
}

void CarCtrl::OnDisable() {
  // A car disabled before its Start has no mileage to report.
  if (started_) ReportMileage();
}

void CarCtrl::ReportMileage() {
  if (mileageUpdated) return;
  // Set before reporting and cleared only in Start, so the mileage is added at most once, however
  // often the car is disabled.
  mileageUpdated = true;
  // To the nearest metre, halves to the even neighbour.
  const int metres = MyUtils::RoundHalfEven(mileage);
  if (GeneralManager* general = GeneralManager::Instance()) general->UpdateMileage(metres);
}

void CarCtrl::Boost() {
  if (CarManager* cm = CarManager::Instance()) cm->Turbo();
}

// --- the frame --------------------------------------------------------------------

void CarCtrl::Update() {
  GameManager* gm = GameManager::Instance();
  CarManager* cm = CarManager::Instance();
  if (!gm || !cm || gm->paused || !gm->run().gameStarted || gm->run().gameOver) return;
  Rigidbody* body = rb.get();
  if (gm->isHalted()) {
    if (body) {
      // Cleared on every halted frame, while curVel is kept, so the car goes on with its old speed
      // and direction afterwards.
      body->SetVelocity(kVecZero);
      body->SetAngularVelocity(kVecZero);
    }
    return;
  }
  const float dt = world().time().deltaTime();
  Ctrl(*gm, *cm, dt);
  Double(*cm);
  UseItemInput();
  Tilting(*cm, dt);
  TurboCountdown(*gm, *cm, dt);
  Drive(*cm);
}

void CarCtrl::Ctrl(GameManager& gm, CarManager& cm, float dt) {
  // Comes first because Friction, the yaw rate and Skidmarks all read the new steer.
  Steering(dt, cm);
  if (!playerDidInput && gm.run().myTime > 10.f && !gm.run().gameOver && !achievementDone) {
    log::Dev("ACHIEVEMENT: NO INPUT GIVEN FOR 10 SECONDS");
    achievementDone = true;
  }
  Friction(cm);

  turnAngle = steer * cm.turnSpeed;
  wantedAngularVelocity =
      Vec3(0.f, turnAngle * cm.rotModifier * kYawPerTurn * static_cast<float>(cm.rotConstant), 0.f);

  const Vec3 forward = transform().forward();
  const Vec3 target = forward * cm.friction * cm.rotModifier * cm.turbo;
  // Grip counts squared: at friction 0.5 curVel closes in on its target at a quarter of the rate
  // it has at 1. The handbrake leaves grip out of the rate, unless an external effect is active.
  const float rate = (cm.Handbrake() && !cm.externalEffect)
                         ? dt * cm.frictionModifier
                         : cm.friction * cm.friction * dt * cm.frictionModifier;
  curVel += (target - curVel) * Rate(rate);
  // Amok drives the car flat out whatever its grip; a speed-boost lane drives it
  // at its full turbo.
  if (gm.isAmok()) {
    curVel = forward * kAmokSpeed;
  } else if (gm.isSpeedBoost()) {
    curVel = forward * cm.initFriction * cm.carTurbo * kSpeedBoostFactor;
  }

  Skidmarks(cm);
  // The velocity the body was given last frame.
  if (const Rigidbody* body = rb.get()) mileage += glm::length(body->velocity()) * dt;
}

void CarCtrl::Steering(float dt, const CarManager& cm) {
  const GamepadManager* pad = GamepadManager::Instance();
  float input = 0.f;
  // Right wins when both sides are pressed.
  if (pad && pad->IngameRight()) {
    input = 1.f;
  } else if (pad && pad->IngameLeft()) {
    input = -1.f;
  }
  if (input != 0.f) {
    playerDidInput = true;
    // Closes a share of the gap: with dt * turnSpeed = 0.1, holding right from rest gives 0.1,
    // 0.19, 0.271. Letting go drops steer to 0 at once.
    steer += (input - steer) * Rate(dt * cm.turnSpeed);
  } else {
    steer = 0.f;
  }
}

void CarCtrl::Friction(CarManager& cm) {
  // Compares the heading with last frame's curVel, which Ctrl updates only afterwards; without
  // steering the angle counts as 0.
  angle = steer != 0.f ? Angle(curVel, transform().forward()) : 0.f;
  if (steer != 0.f && angle < static_cast<float>(cm.angleLimit)) {
    cm.Sladitus();
  } else {
    cm.Pito();
  }
}

void CarCtrl::Skidmarks(const CarManager& cm) {
  if (cm.externalEffect) {
    skid = false;
    return;
  }
  skid = std::abs(steer) > 0.7f || glm::length(curVel) < 0.8f * cm.friction;
}

void CarCtrl::Double(CarManager& cm) {
  const float now = Now();
  if (now > nextTouchTime) {
    ClearDoubleTap();
    return;
  }
  const Input* in = Input::current();
  if (!in) return;
  const int count = in->touchCount();
  const auto began = [in](int i) { return in->GetTouch(i).phase == TouchPhase::Began; };
  // Two touches beginning in one frame count as one tap, and three or more fingers as none.
  const bool tap = (count == 1 && began(0)) || (count == 2 && (began(1) || began(0)));
  if (!tap) return;
  ++touchCounter;
  nextTouchTime = now + doubleTouchMaxDelay;
  if (touchCounter >= 2) {
    ClearDoubleTap();
    log::Dev("double down");
    cm.ManualGrip();
    if (GameManager* gm = GameManager::Instance()) gm->ItemActivated();
  }
}

void CarCtrl::UseItemInput() {
  const Input* in = Input::current();
  if (!in || !in->GetButtonDown("UseItem")) return;
  ClearDoubleTap();
  // Fires the carried powerup, or sounds the horn when nothing is carried.
  if (GameManager* gm = GameManager::Instance()) gm->ItemActivated();
}

void CarCtrl::Tilting(const CarManager& cm, float dt) {
  GameObject* bodyNode = carBody.get();
  if (!bodyNode) return;
  // accel comes from last frame's TurboCountdown: -1 during turbo gives a pitch of -5 degrees.
  const Quat wanted = QuatFromEuler({cm.accel * 5.f, 0.f, steer * cm.tiltAngle});
  const Quat now = bodyNode->transform.localRotation();
  bodyNode->transform.SetLocalRotation(glm::slerp(now, wanted, Rate(dt * cm.tiltSpeed)));
}

void CarCtrl::TurboCountdown(GameManager& gm, CarManager& cm, float dt) {
  if (cm.turbo > 1.f) {
    cm.accel = -1.f;
    // Turbo loses 1 per second, so 2.5 lasts about 1.5 s and is then held at 1.
    cm.turbo -= dt;
    gm.EnemyClose(true);
  } else {
    cm.turbo = 1.f;
    cm.accel = 0.f;
    gm.EnemyClose(false);
  }
}

void CarCtrl::Drive(const CarManager& cm) {
  curVel.y = 0.f;
  Rigidbody* body = rb.get();
  if (!body) return;
  WallGlance::Drive drive{cm.speed * curVel, wantedAngularVelocity};
  againstWall = false;
  if (PhysicsWorld* physics = PhysicsWorld::Of(world())) {
    if (const BoxCollider* box = GetComponent<BoxCollider>()) {
      // The yaw rate at full steering: Ctrl's formula with steer at 1.
      const float fullTurn =
          cm.turnSpeed * cm.rotModifier * kYawPerTurn * static_cast<float>(cm.rotConstant);
      againstWall = glance.Apply(*physics, gameObject(), box->center, box->size * 0.5f, steer,
                                 fullTurn, drive);
    }
  }
  body->SetAngularVelocity(drive.angularVelocity);
  body->SetVelocity(drive.velocity);
  if (transform().position().y < -5.f) log::Dev("death");
}

}  // namespace pursuit
