/*
 * Swaps a sleeping object for a copy of a template when the player's car enters the trigger. The
 * trigger fires once per activation: OnEnable arms it and shows the sleeper again, and
 * OnTriggerEnter hides both. Runner is a separate component that steers its object towards the
 * player each frame and holds still while the game is not started, over or halted.
 */
#include "setpieces/wake_up_rumbler.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/game_manager.h"
#include "setpieces/setpiece_calls.h"
#include "world/stage_populate.h"

namespace pursuit {

void WakeUpRumbler::RemapRefs(RefRemap& remap) {
  remap(stagePopulate);
  remap(runnerTemplate);
  remap(spawner);
  remap(sleeper);
}

void WakeUpRumbler::Awake() {
  if (!stagePopulate) stagePopulate = setpieces::TileOf(gameObject());
}

void WakeUpRumbler::OnEnable() {
  isDone = false;
  if (GameObject* s = sleeper.get()) s->SetActive(true);
}

void WakeUpRumbler::OnTriggerEnter(Collider& other) {
  if (isDone || !setpieces::IsPlayerCar(other)) return;
  isDone = true;
  log::Dev("WakeUpRumbler: OnTriggerEnter()");
  if (GameObject* s = sleeper.get()) s->SetActive(false);
  if (const GameObject* tmpl = runnerTemplate.get()) {
    const Transform& t = transform();
    if (GameObject* runner = world().Instantiate(*tmpl, t.position(), t.rotation())) {
      runner->transform.SetLocalScale(t.lossyScale());
    }
  }
  if (!unlockName.empty()) setpieces::UnlockWithBanner(unlockName);
  if (useSpawner) {
    if (const GameObject* s = spawner.get()) world().Instantiate(*s, kVecZero, kQuatIdentity);
  }
  setpieces::SolveTile(stagePopulate.get());
  gameObject().SetActive(false);
}

void Runner::OnEnable() {
  if (const GameManager* gm = GameManager::Instance()) target = gm->getPlayerTransform(false);
}

void Runner::Update() {
  const GameManager* gm = GameManager::Instance();
  if (!gm || !gm->isGameStarted() || gm->isGameOver() || gm->isHalted()) return;
  const GameObject* t = target.get();
  if (!t) {
    // Without a target this frame only looks one up; the chase starts on a later frame.
    target = gm->getPlayerTransform(false);
    return;
  }
  const float dt = world().time().deltaTime();
  Transform& me = transform();
  Vec3 to = t->transform.position() - me.position();
  to.y = 0.f;
  // A zero vector has no direction to normalize, so right on top of the target it keeps its
  // rotation.
  if (glm::dot(to, to) > 1e-6f) {
    const Quat want = LookRotation(glm::normalize(to));
    // With rotSpeed 30, a 1/60 s frame turns it half the remaining way, and a frame of 1/30 s or
    // longer the whole way.
    const Quat turned = glm::slerp(me.rotation(), want, Clamp01(rotSpeed * dt));
    const Vec3 e = EulerFromQuat(turned);
    me.SetRotation(QuatFromEuler({0.f, e.y, 0.f}));  // the yaw only
  }
  me.Translate(me.forward() * speed * dt);
}

}  // namespace pursuit
