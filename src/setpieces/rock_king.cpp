/*
 * Swaps a resting rock for an attacking giant when the player's car enters the trigger, then runs
 * the giant as a cycle of waiting, turning and leaping. A tween made in Awake supplies the height
 * while Update steers x and z; its completion calls Landed, which ends the leap and restarts the
 * wait. The jumping flag decides which part of Update runs. After the last allowed leap the giant
 * sets off a bomb at its spot and switches itself off.
 */
#include "setpieces/rock_king.h"

#include "engine/core/world.h"
#include "engine/tween/tweens.h"
#include "game/game_manager.h"
#include "setpieces/setpiece_calls.h"
#include "vehicles/shake.h"
#include "world/stage_populate.h"

namespace pursuit {

// --- the sleeping rock ----------------------------------------------------------------

void RockKingTrigger::RemapRefs(RefRemap& remap) {
  remap(stagePopulate);
  remap(myAudio);
  remap(statisti);
  remap(rockKingTemplate);
  remap(master);
}

void RockKingTrigger::Awake() {
  if (!stagePopulate) stagePopulate = setpieces::TileOf(gameObject());
}

void RockKingTrigger::OnEnable() {
  isDone = false;
  if (GameObject* rock = statisti.get()) {
    pos = rock->transform.position();
    rot = rock->transform.rotation();
    rock->SetActive(true);
  }
}

void RockKingTrigger::OnTriggerEnter(Collider& other) {
  if (isDone || !setpieces::IsPlayerCar(other)) return;
  isDone = true;
  setpieces::SolveTile(stagePopulate.get());
  if (GameObject* rock = statisti.get()) rock->SetActive(false);
  if (AudioSource* a = myAudio.get()) a->Play();
  if (const GameObject* giant = rockKingTemplate.get()) {
    GameObject* copy = world().Instantiate(*giant, pos, rot);
    if (copy) copy->SetActive(true);
    master = copy;
  }
}

// --- the giant ------------------------------------------------------------------------------

void RockKing::RemapRefs(RefRemap& remap) {
  remap(myAudio);
  remap(dustTemplate);
  remap(body);
}

float RockKing::Now() const { return static_cast<float>(world().time().time()); }

void RockKing::Awake() {
  GameObject* rising = body.get();
  if (!rising) rising = &gameObject();
  // With the default yoyo loops this is one rise and one fall: 28 units up in 0.35 s, then back,
  // 0.7 s a leap. Without auto-kill the same tween can be replayed for the next leap.
  myTween = Tweens::LocalMoveY(rising->transform, jumpHeight, duration)
                .SetEase(myEase)
                .SetLoops(loopCount, myLoop)
                .SetAutoKill(autoKill)
                .OnComplete([this] { Landed(); });
  myTween.Rewind();
}

void RockKing::OnEnable() {
  currentJumpCount = 0;
  // Both waits start now, so the first leap comes just over 2 s after waking at the default
  // jumpRate.
  lastJump = lastRot = Now();
  jumping = false;
  isAwake = true;
  velocity = Vec3{0.f};
  myTween.Rewind();
  Dust();
}

void RockKing::Dust() {
  if (const GameObject* dust = dustTemplate.get()) {
    Vec3 feet = transform().position();
    feet.y = 0.f;
    world().Instantiate(*dust, feet, kQuatIdentity);
  }
}

void RockKing::Jump() {
  jumping = true;
  myTween.Rewind();
  myTween.PlayForward();
}

void RockKing::Update() {
  GameManager* gm = GameManager::Instance();
  if (!gm || !isAwake) return;
  const float dt = world().time().deltaTime();
  Transform& t = transform();
  const Vec3 player = gm->playerPos();
  if (jumping) {
    // Towards the spot just in front of the car, along the road it drives.
    Vec3 ahead = player;
    if (const GameObject* target = gm->getPlayerTransform(false)) {
      ahead += kLandAhead * target->transform.forward();
    }
    // Starts from the current position so that y, which the tween drives when body is empty, is
    // kept.
    Vec3 p = t.position();
    p.x = SmoothDamp(p.x, ahead.x, velocity.x, smoothTime, dt);
    p.z = SmoothDamp(p.z, ahead.z, velocity.z, smoothTime, dt);
    t.SetPosition(p);
    return;
  }
  const float now = Now();
  // lastRot moves on only at waking and landing, so once 0.6 s have passed the giant turns in
  // every frame until it leaps.
  if (now - lastRot > rotRate) {
    Vec3 to = player - t.position();
    to.y = 0.f;
    // A car right at the giant's spot gives no direction to normalize.
    if (glm::dot(to, to) > 1e-6f) {
      const Quat want = LookRotation(glm::normalize(to));
      t.SetRotation(glm::slerp(t.rotation(), want, Clamp01(4.f * dt)));
    }
  }
  if (now - lastJump > jumpRate) Jump();
}

void RockKing::Landed() {
  jumping = false;
  velocity = Vec3{0.f};
  if (rewindWhenDone) myTween.Rewind();
  Dust();
  if (AudioSource* a = myAudio.get()) a->Play();
  GameManager* gm = GameManager::Instance();
  if (gm && gm->isGameStarted()) {
    if (Shake* shake = gm->cameraShake.get()) shake->ShakeMe(kShakePower, kShakeTime);
  }
  lastJump = lastRot = Now();
  ++currentJumpCount;
  // With a limit of 6 the sixth landing ends it. The bomb is called even after game over, the
  // unlock is not.
  if (currentJumpCount >= maxJumpCount) {
    isAwake = false;
    if (gm) {
      gm->StrongBomb(transform().position());
      if (!gm->isGameOver()) setpieces::UnlockWithBanner(kUnlock);
    }
    gameObject().SetActive(false);
  }
  if (destroyWhenDone) world().Destroy(&gameObject());
}

}  // namespace pursuit
