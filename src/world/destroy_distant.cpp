/*
 * Checks at intervals how far the pursuer is from the player and has its MyCollision remove it
 * beyond the limit.
 */
#include "world/destroy_distant.h"

#include "engine/core/world.h"
#include "game/game_manager.h"
#include "vehicles/my_collision.h"

namespace pursuit {

void DestroyDistant::RemapRefs(RefRemap& remap) { remap(myCollision); }

void DestroyDistant::OnEnable() {
  if (!myCollision) myCollision = GetComponent<MyCollision>();
  next = static_cast<float>(world().time().time()) + rate;
}

void DestroyDistant::Update() {
  const float now = static_cast<float>(world().time().time());
  if (now < next) return;
  // Set before the early returns, so outside a run the check also waits a full interval each time.
  next = now + rate;
  const GameManager* gm = GameManager::Instance();
  if (!gm || !gm->isGameStarted() || gm->isGameOver()) return;
  const Vec3 d = transform().position() - gm->getPlayerPos();
  if (glm::dot(d, d) <= kMaxDistance2) return;
  if (MyCollision* c = myCollision.get()) c->SilentKill();
}

}  // namespace pursuit
