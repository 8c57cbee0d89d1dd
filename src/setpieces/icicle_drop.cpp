/*
 * Counts the spots the player's car drives over and, at the needed number, starts a rain of
 * icicles around the car. Spots and master are the same class: a spot reports to its master's
 * Count, which spawns the rain and sets off the bomb.
 */
#include "setpieces/icicle_drop.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/game_manager.h"
#include "setpieces/setpiece_calls.h"

namespace pursuit {

void TriggerIcicleDrop::Start() {
  if (!GameManager::Instance()) world().Destroy(this);
}

void TriggerIcicleDrop::OnEnable() {
  isDone = false;
  if (isMaster) currentCount = 0;
}

void TriggerIcicleDrop::OnTriggerEnter(Collider& other) {
  if (isMaster || isDone || !setpieces::IsPlayerCar(other)) return;
  isDone = true;
  if (TriggerIcicleDrop* m = master.get()) m->Count();
  // Gone for this life of the tile; the tile brings it back when it is laid again.
  gameObject().SetActive(false);
}

void TriggerIcicleDrop::Count() {
  if (isDone) return;
  ++currentCount;
  log::Dev("currentCount: {}/{}", currentCount, neededCount);
  if (currentCount < neededCount) return;
  isDone = true;
  if (const GameObject* s = icicleSpawner.get()) world().Instantiate(*s, kVecZero, kQuatIdentity);
  if (GameManager* gm = GameManager::Instance()) gm->StrongBomb(transform().position());
  gameObject().SetActive(false);
}

void IcicleCount::OnDisable() {
  // Does not ask why the icicle was switched off, only whether the game has started.
  if (GameManager* gm = GameManager::Instance(); gm && gm->isGameStarted()) gm->IcicleSurvived();
}

void IcicleRain::Start() {
  // With the defaults the drops fall from 0 to 3.85 s, and the thirteenth call, at 4.2 s, removes
  // the object.
  InvokeRepeating("Drop", 0.f, interval, [this] { Drop(); });
}

void IcicleRain::Drop() {
  const GameManager* gm = GameManager::Instance();
  const GameObject* tmpl = icicle.get();
  if (!gm || !tmpl || dropped >= count || gm->isGameOver()) {
    CancelInvoke();
    world().Destroy(&gameObject());
    return;
  }
  ++dropped;
  // A flat disc: the offset's y is used as world z. At 20 units a second its centre lies 12 units
  // ahead of the car.
  const Vec2 off = world().random().InsideUnitCircle() * spread;
  // Ahead of the car, where it is about to be.
  const Vec3 at = gm->getPlayerPos() + gm->getPlayerVelocity() * 0.6f + Vec3{off.x, height, off.y};
  world().Instantiate(*tmpl, at, kQuatIdentity);
}

}  // namespace pursuit
