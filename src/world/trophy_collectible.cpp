/*
 * Picks a weighted trophy whenever the pickup is enabled and hands it over on the player's touch.
 * OnEnable stores the result of DrawSlot in trophyType and myMesh, and drawn_ tells OnTriggerEnter
 * whether they belong to a current draw.
 */
#include "world/trophy_collectible.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/game_manager.h"
#include "world/collision_layers.h"

namespace pursuit {

namespace {}  // namespace

int TrophyCollectible::DrawSlot(std::span<const TrophySlot> slots, Random& random) {
  int total = 0;
  for (const TrophySlot& s : slots) total += std::max(0, s.rarity);
  // Returns before drawing, so Range gets no empty interval.
  if (total <= 0) return -1;
  int entry = random.Range(0, total);
  for (size_t i = 0; i < slots.size(); ++i) {
    // With weights 30 and 10, an entry of 35 falls to 5, then to -5: slot 1. Negative weights must
    // count as 0 here as in the total.
    entry -= std::max(0, slots[i].rarity);
    if (entry >= 0) continue;
    for (size_t j = 0; j <= i; ++j) {
      // If slots 0 and 2 share a kind, landing on 2 answers 0, so slot 0's mesh is shown.
      if (slots[j].myType == slots[i].myType) return static_cast<int>(j);
    }
  }
  return -1;
}

void TrophyCollectible::OnEnable() {
  const int drawn = DrawSlot(trophies, world().random());
  drawn_ = drawn >= 0;
  if (!drawn_) return;
  const TrophySlot& slot = trophies[static_cast<size_t>(drawn)];
  trophyType = slot.myType;
  myMesh = slot.mesh;
  if (MeshRenderer* r = myMeshFilter.get()) r->mesh = myMesh;
  if (GameObject* c = container.get()) c->SetActive(true);
}

void TrophyCollectible::OnTriggerEnter(Collider& other) {
  if (!drawn_ || other.gameObject().layer() != kPlayerLayer) return;
  if (GameManager* gm = GameManager::Instance())
    gm->FoundTrophyMesh(static_cast<int>(trophyType), myMesh);
  gameObject().SetActive(false);
}

void TrophyCollectible::RemapRefs(RefRemap& remap) {
  remap(myMeshFilter);
  remap(container);
}

}  // namespace pursuit
