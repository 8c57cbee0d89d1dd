/*
 * Turns the player's touch into a delayed coin. The trigger marks the crate done, hides its
 * visible part and sets replaceAt; Update calls Replace when game time gets there. The crate's own
 * object stays active in between, because Update has to keep running.
 */
#include "world/replace_with_item.h"

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/game_manager.h"
#include "world/pool_manager.h"

namespace pursuit {

void ReplaceWithItem::RemapRefs(RefRemap& remap) {
  remap(mySFX);
  remap(replaceable);
}

void ReplaceWithItem::Awake() {
  isDone = false;
  gameObject().tag = "Pickup";
}

void ReplaceWithItem::OnTriggerEnter(Collider& other) {
  if (isDone) return;
  const Rigidbody* rb = other.attachedRigidbody();
  // The layer of the body decides when there is one, as the touching collider may sit on an object
  // with another layer.
  const int layer = rb ? rb->gameObject().layer() : other.gameObject().layer();
  if (layer != kPlayerLayer) return;
  isDone = true;
  // A spent crate no longer draws the driver.
  gameObject().tag = "Untagged";
  if (PoolManager* pools = PoolManager::Instance())
    pools->RespawnPooled("flash", transform().position());
  if (GameObject* crate = replaceable.get()) crate->SetActive(false);
  replaceAt = static_cast<float>(world().time().time()) + kCoinDelay;
}

void ReplaceWithItem::Update() {
  if (replaceAt > 0.f && world().time().time() >= replaceAt) Replace();
}

void ReplaceWithItem::Replace() {
  // Zero is the idle value Update tests for, so Replace runs once per touch.
  replaceAt = 0.f;
  if (AudioSource* sfx = mySFX.get()) sfx->Play();
  if (GameManager* gm = GameManager::Instance()) gm->SpawnItem(transform().position());
  gameObject().SetActive(false);
}

}  // namespace pursuit
