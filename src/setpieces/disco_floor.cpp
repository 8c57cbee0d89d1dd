/*
 * Counts the tiles the player's car has touched and, at the target, sets the whole floor changing
 * by itself. Each DiscoTexture reports its first touch to the DiscoFloor, which answers by calling
 * StartDancing on its tiles. Tile flags and floor count are cleared in separate OnEnable calls, so
 * both must be enabled anew together for the count to match.
 */
#include "setpieces/disco_floor.h"

#include "engine/core/world.h"
#include "setpieces/setpiece_calls.h"
#include "world/stage_populate.h"

namespace pursuit {

// --- one tile -----------------------------------------------------------------------------

void DiscoTexture::Awake() {
  if (!rendi) rendi = GetComponent<Renderer>();
  order_.resize(textures.size());
  for (size_t i = 0; i < order_.size(); ++i) order_[i] = static_cast<int>(i);
  // Shuffles indices rather than textures, once; enabling the tile again replays the same order
  // from its start.
  world().random().Shuffle(order_);
  changeRate = world().random().Range(kMinChange, kMaxChange);
}

void DiscoTexture::OnEnable() {
  touched = false;
  dancing = false;
  at_ = 0;
  if (Renderer* r = rendi.get(); r && !textures.empty()) r->material().mainTexture = nullptr;
}

void DiscoTexture::Next() {
  Renderer* r = rendi.get();
  if (!r || order_.empty()) return;
  // The modulo wraps the order: with three textures in order 2, 0, 1, the fourth call shows 2
  // again.
  r->material().mainTexture = textures[static_cast<size_t>(order_[at_ % order_.size()])];
  ++at_;
}

void DiscoTexture::StartDancing() {
  dancing = true;
  nextChange = static_cast<float>(world().time().time()) + changeRate;
}

void DiscoTexture::Update() {
  if (!dancing) return;
  const float now = static_cast<float>(world().time().time());
  if (now < nextChange) return;
  nextChange = now + changeRate;
  Next();
}

void DiscoTexture::OnTriggerEnter(Collider& other) {
  if (touched || !setpieces::IsPlayerCar(other)) return;
  touched = true;
  Next();
  if (DiscoFloor* f = floor.get()) f->TileTouched();
}

// --- the floor ----------------------------------------------------------------------------

void DiscoFloor::RemapRefs(RefRemap& remap) {
  for (auto& t : tiles) remap(t);
  remap(discoBall);
  remap(stagePopulate);
}

void DiscoFloor::Awake() {
  if (!stagePopulate) stagePopulate = setpieces::TileOf(gameObject());
}

void DiscoFloor::OnEnable() {
  touchedCount = 0;
  isDone = false;
}

void DiscoFloor::TileTouched() {
  if (isDone) return;
  ++touchedCount;
  if (touchedCount < targetCount) return;
  // Set before the effects, so later touches neither drop a second ball nor solve the tile again.
  isDone = true;
  if (const GameObject* ball = discoBall.get()) {
    world().Instantiate(*ball, transform().position() + Vec3{0.f, kBallHeight, 0.f}, kQuatIdentity);
  }
  for (auto& t : tiles) {
    if (DiscoTexture* d = t.get()) d->StartDancing();
  }
  setpieces::SolveTile(stagePopulate.get());
}

}  // namespace pursuit
