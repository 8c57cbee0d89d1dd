// CopAI in the physics step: turning toward the target (or copying the
// player's steering), the scripted headings of the circling and zigzag
// pursuers, the velocity written into the body, and the jump.
#include <cmath>

#include "enemies/cop_ai.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tweens.h"
#include "game/game_manager.h"
#include "vehicles/gamepad_manager.h"

namespace pursuit {

namespace {

constexpr float kBulletTimeFactor = 0.17f;
// Squared distance within which the fear powerup scares a pursuer away.
constexpr float kFearSquared = 360.f;
// Yaw changes smaller than this many degrees count as none.
constexpr float kNoTurn = 1e-3f;

float Approach(float value, float target, float rate) {
  return value + (target - value) * Clamp01(rate);
}

// Compass heading in degrees of a direction on the ground (0 along +z, 90 along +x).
float Heading(Vec3 d) { return glm::degrees(std::atan2(d.x, d.z)); }

}  // namespace

void CopAI::FixedUpdate() {
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  if (bump || (!grounded && !jumpingBusy) || (gm->run().gameOver && !jumpingBusy) ||
      !gm->run().gameStarted) {
    return;
  }
  Rigidbody* body = rb.get();
  if (gm->isHalted()) {
    if (body) body->SetVelocity(kVecZero);
    return;
  }
  const float dt = world().time().fixedDeltaTime();
  switch (movementOverride) {
    case MovementOverride::circle:
      SetYaw(Heading(gm->getPlayerRbPos() - transform().position()) + 45.f);
      Drive(*gm);
      return;
    case MovementOverride::zigzag:
      if (Now() > nextZigzag) {
        nextZigzag = Now() + zigzagRate;
        if (!randomizeZigzag || world().random().Value() < 0.5f) zigzagAngle = -zigzagAngle;
      }
      SetYaw(startAngle + static_cast<float>(zigzagAngle));
      Drive(*gm);
      return;
    case MovementOverride::sine:
      if (glm::dot(curVel, curVel) > 1e-12f) {
        transform().SetRotation(
            glm::slerp(transform().rotation(), LookRotation(curVel), Clamp01(4.f * dt)));
      }
      Drive(*gm);
      return;
    default:
      break;
  }
  Drive(*gm);
  if (!rattilukko) {
    Rotate(*gm, dt);
  } else {
    // Locked steering holds the last heading, whatever the contacts do to the body.
    SetYaw(lastTurnValue);
  }
  if (jumpingBusy) JumpStep();
}

void CopAI::Drive(const GameManager& gm) {
  Rigidbody* body = rb.get();
  if (!body) return;
  Vec3 v = curVel * speed * brake;
  if (gm.run().timeMode == TimeMode::bulletTime) v *= kBulletTimeFactor;
  // The body keeps its own fall; driving never lifts it faster than kMaxRise.
  v.y = jumpingBusy ? 0.f : std::min(body->velocity().y, kMaxRise);
  body->SetVelocity(v);
  // Its heading is the driver's alone: spin picked up from contacts goes.
  body->SetAngularVelocity(kVecZero);
}

void CopAI::SetYaw(float yaw) {
  wantedEuler = {0.f, yaw, 0.f};
  transform().SetRotation(QuatFromEuler(wantedEuler));
}

void CopAI::Rotate(const GameManager& gm, float dt) {
  if (hasPlayerControl()) {
    const GamepadManager* pad = GamepadManager::Instance();
    int turn = 0;
    if (pad && pad->IngameRight()) {
      turn = 1;
    } else if (pad && pad->IngameLeft()) {
      turn = -1;
    }
    if (turn != 0) {
      steer = static_cast<float>(turn);
      transform().SetRotation(transform().rotation() *
                              QuatFromEuler({0.f, steer * 180.f * dt, 0.f}));
    } else {
      steer = Approach(steer, 0.f, 10.f * dt);
    }
  } else if (const GameObject* chased = target.get()) {
    const Vec3 toTarget = chased->transform.position() - transform().position();
    float wanted = Heading(toTarget);
    const bool fear = gm.isFear();
    if (fear && !IsScared() && glm::dot(toTarget, toTarget) < kFearSquared) Scare();
    if (IsScared()) wanted += 180.f;
    if (isDizzy()) wanted += std::sin(5.f * Now()) * 130.f * static_cast<float>(randomDir);
    wantedEuler = {0.f, wanted, 0.f};
    transform().SetRotation(
        glm::slerp(transform().rotation(), QuatFromEuler(wantedEuler), Clamp01(dt * rotSpeed)));
    // Rounding in the rotation maths is no turn.
    const float change = DeltaAngle(lastTurnValue, transform().eulerAngles().y);
    if (change > kNoTurn) {
      steer = Approach(steer, 1.f, dt);
    } else if (change < -kNoTurn) {
      steer = Approach(steer, -1.f, dt);
    } else {
      steer = Approach(steer, 0.f, 5.f * dt);
    }
  }
  const Vec3 forward = transform().forward();
  steerAngle = (glm::dot(curVel, curVel) < 1e-12f) ? 0.f : Angle(curVel, forward);
  const float yaw = transform().eulerAngles().y;
  lastTurnValue = yaw;
  transform().SetRotation(QuatFromEuler({0.f, yaw, 0.f}));
}

// --- the jump -------------------------------------------------------------------------------

void CopAI::CallJump() {
  if (jumpingBusy) return;
  jumpingBusy = true;
  jumpAnimPercent = 0.f;
  gameObject().SetLayer(kAirLayer);
  jumpTween.Kill();
  jumpTween = Tweens::To([this] { return jumpAnimPercent; },
                         [this](float v) { jumpAnimPercent = v; }, 1.f, jumpDur)
                  .SetEase(Ease::OutSine)
                  .SetLoops(2, LoopType::Yoyo)
                  .SetUpdate(TweenUpdate::Physics)
                  .SetLink(*this)
                  .OnComplete([this] { JumpLanded(); });
}

void CopAI::JumpStep() {
  if (Rigidbody* body = rb.get()) body->useGravity = false;
  Vec3 p = transform().position();
  p.y = jumpAnimPercent * jumpHeight;
  transform().SetPosition(p);
}

void CopAI::JumpLanded() {
  gameObject().SetLayer(kPursuerLayer);
  Vec3 p = transform().position();
  p.y = 0.f;
  transform().SetPosition(p);
  if (Rigidbody* body = rb.get()) body->useGravity = true;
  jumpLandedTween.Complete();
  jumpLandedTween = Tweens::Scale(transform(), skaalaus, 0.1f)
                        .SetEase(Ease::OutSine)
                        .SetLoops(2, LoopType::Yoyo)
                        .SetLink(*this)
                        .OnComplete([this] {
                          nextJump = Now() + jumpRate + world().random().Range(0.f, 0.6f);
                          transform().SetLocalScale(kVecOne);
                          jumpingBusy = false;
                        });
}

}  // namespace pursuit
