/*
 * Unlocks a car when its object appears, is driven through or is hit. The three components each
 * guard themselves with isDone and end in UnlockOnTheSpot, which asks GeneralManager whether the
 * car is still locked and shows the banner only for a new unlock.
 */
#include "progress/unlock_triggers.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_types.h"
#include "game/game_manager.h"
#include "progress/general_manager.h"
#include "world/collision_layers.h"
#include "world/stage_populate.h"

namespace pursuit {

namespace {
constexpr float kBannerSeconds = 1.4f;

bool RunUnderWay() {
  const GameManager* gm = GameManager::Instance();
  return gm && gm->run().gameStarted && !gm->run().gameOver;
}

void SolveSpecial(Ref<StagePopulate>& tile) {
  if (StagePopulate* populate = tile.get()) populate->SpecialTileSolved();
}
}  // namespace

bool UnlockOnTheSpot(const std::string& name) {
  GeneralManager* general = GeneralManager::Instance();
  if (!general || general->isUnlocked(name)) return false;
  general->Unlock(name);
  if (GameManager* gm = GameManager::Instance()) gm->NameTimer(name + " UNLOCKED", kBannerSeconds);
  return true;
}

void UnlockCar::OnEnable() {
  if (isDone) return;
  // Marked done even when no run is under way, so an object that was already active before the run
  // does not unlock its car when enabled again later.
  isDone = true;
  if (RunUnderWay()) UnlockOnTheSpot(carName);
}

void TriggerUnlock::OnTriggerEnter(Collider& other) {
  if (isDone || other.gameObject().layer() != kPlayerLayer) return;
  isDone = true;
  SolveSpecial(stagePopulate);
  // The tile's special is solved even if the car was already unlocked; the sound plays only for a
  // new unlock.
  if (UnlockOnTheSpot(carName)) {
    if (AudioSource* sfx = unlockSFX.get()) sfx->Play();
  }
}

void TriggerUnlock::RemapRefs(RefRemap& remap) {
  remap(stagePopulate);
  remap(unlockSFX);
}

void CollisionUnlock::OnCollisionEnter(const Collision& collision) {
  // The collider's own object is preferred for the layer test, with the collision's object as the
  // fallback; if both are null the hit is ignored.
  const GameObject* other =
      collision.collider ? &collision.collider->gameObject() : collision.gameObject;
  if (isDone || !other || other->layer() != kPlayerLayer) return;
  isDone = true;
  SolveSpecial(stagePopulate);
  UnlockOnTheSpot(carName);
}

void CollisionUnlock::RemapRefs(RefRemap& remap) { remap(stagePopulate); }

}  // namespace pursuit
