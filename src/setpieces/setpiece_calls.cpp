/*
 * Helper calls that pass a set piece's events on to the tile, progression, run, pool and
 * preference code. They keep no state of their own, and a step that needs a tile or manager is
 * skipped when it is absent, so callers need no checks.
 */
#include "setpieces/setpiece_calls.h"

#include "engine/core/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/store/prefs.h"
#include "game/game_manager.h"
#include "progress/general_manager.h"
#include "world/collision_layers.h"
#include "world/pool_manager.h"
#include "world/stage_populate.h"

namespace pursuit::setpieces {

GameObject& Who(Collider& other) {
  Rigidbody* rb = other.attachedRigidbody();
  // A collider without a body stands for itself.
  return rb ? rb->gameObject() : other.gameObject();
}

bool IsPlayerCar(Collider& other) { return Who(other).layer() == kPlayerLayer; }

StagePopulate* TileOf(const GameObject& piece) {
  return piece.GetComponentInParent<StagePopulate>();
}

void SolveTile(StagePopulate* tile) {
  if (tile) tile->SpecialTileSolved();
}

bool UnlockWithBanner(const std::string& carName) {
  GeneralManager* general = GeneralManager::Instance();
  // A car that is already open stops here, so no second banner shows. The result is true even when
  // no GameManager can show one.
  if (!general || general->isUnlocked(carName)) return false;
  general->Unlock(carName);
  if (GameManager* gm = GameManager::Instance())
    gm->NameTimer(carName + " UNLOCKED", kBannerSeconds);
  return true;
}

void KeepStoredCount(const PrefKey& key) {
  if (!Prefs::HasKey(key.name)) Prefs::SetInt(key, Prefs::GetInt(key));
}

void AddToStoredCount(const PrefKey& key, int amount) {
  // Read, add, write: a stored 7 with an amount of 3 becomes 10.
  Prefs::SetInt(key, Prefs::GetInt(key) + amount);
}

void Pooled(std::string_view pool, Vec3 at) {
  if (PoolManager* pools = PoolManager::Instance()) pools->RespawnPooled(pool, at);
}

void SecretAchievement(const std::string& id) {
  log::Dev("<color=#00FF33>SECRET ACHIEVEMENT: </color>{}", id);
  // Through the games service once it reports achievements itself.
  if (GameManager* gm = GameManager::Instance()) gm->ReportAchievement(id);
}

}  // namespace pursuit::setpieces
