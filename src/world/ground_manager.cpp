/*
 * Keeps the list of active ground parts and hands out materials from the current set,
 * `mats[matID]`. Parts add and remove themselves as they are enabled and disabled, taking a first
 * material from getMat. NextMat moves to the next set, sorts the list by distance from the player
 * and starts a routine that repaints it over many frames.
 */
#include "world/ground_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/game_manager.h"
#include "world/ground_part.h"

namespace pursuit {

GroundManager* GroundManager::Instance() {
  World* w = World::current();
  return w ? w->Instance<GroundManager>() : nullptr;
}

void GroundManager::Awake() {
  if (!world().ClaimInstance(this)) {
    log::Dev("Removing extra ground manager");
    world().Destroy(&gameObject());
    return;
  }
  groundList.reserve(static_cast<size_t>(std::max(expectedMeshes, 0)));
}

void GroundManager::RemapRefs(RefRemap& remap) {
  remap(roundChangeEffect);
  for (auto& g : groundList) remap(g);
}

void GroundManager::AddGround(GroundPart* t) {
  if (!t) return;
  // A part already listed is left alone, so the repaint pass meets it once.
  for (const auto& g : groundList) {
    if (g.get() == t) return;
  }
  groundList.emplace_back(t);
}

void GroundManager::RemoveGround(GroundPart* t) {
  for (size_t i = 0; i < groundList.size(); ++i) {
    if (groundList[i].get() == t) {
      groundList.erase(groundList.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }
}

MaterialPtr GroundManager::Entry(int i) const {
  if (mats.empty()) return nullptr;
  const auto& list = mats[static_cast<size_t>(matID)].materials;
  if (list.empty()) return nullptr;
  // The index is clamped, so a set with a single material gives that one for the variant too.
  return list[std::min(static_cast<size_t>(i), list.size() - 1)];
}

MaterialPtr GroundManager::getMat() {
  if (matID < 0 || matID >= static_cast<int>(mats.size())) matID = 0;
  return world().random().Value() < prosentti ? Entry(1) : Entry(0);
}

void GroundManager::NextMat() {
  ++matID;
  if (matID >= static_cast<int>(mats.size())) matID = 0;
  GameManager* gm = GameManager::Instance();
  const Vec3 at = gm ? gm->playerPos() : Vec3{0.f};
  if (const GameObject* fx = roundChangeEffect.get()) {
    world().Instantiate(*fx, at, Quat{1.f, 0.f, 0.f, 0.f});
  }
  if (gm) gm->BulletTime(1.6f);
  // The old pass walks groundList by index, so it has to stop before the sort reorders the list.
  if (pass_.valid()) StopRoutine(pass_);
  busy = false;
  // Nearest first; insertion sort keeps equal distances in order and needs no buffer.
  auto dist = [at](const Ref<GroundPart>& g) {
    const GroundPart* p = g.get();
    if (!p) return 0.f;
    const Vec3 d = p->transform().position() - at;
    return d.x * d.x + d.y * d.y + d.z * d.z;
  };
  for (size_t i = 1; i < groundList.size(); ++i) {
    Ref<GroundPart> item = groundList[i];
    const float di = dist(item);
    size_t j = i;
    while (j > 0 && dist(groundList[j - 1]) > di) {
      groundList[j] = groundList[j - 1];
      --j;
    }
    groundList[j] = item;
  }
  repainted_ = 0;
  pass_ = StartRoutine([](GroundManager* self) -> Routine {
    self->busy = true;
    for (size_t i = 0; i < self->groundList.size(); ++i) {
      // The five nearest parts never get the variant; later ones do with chance `prosentti`.
      const bool variant = i >= 5 && self->world().random().Value() < self->prosentti;
      if (GroundPart* part = self->groundList[i].get()) part->ChangeMat(self->Entry(variant ? 1 : 0));
      self->repainted_ = static_cast<int>(i) + 1;
      // Parts 0 to 31 take a frame each; after that the wait comes at i = 36, 41 and so on, five
      // parts a frame.
      if (i < 32 || (i + 1 - 32) % 5 == 0) co_await NextFrame{};
    }
    self->busy = false;
    // Waiting a frame lets the assignment of `pass_` above finish before it is cleared, even when
    // the list is empty.
    co_await NextFrame{};
    self->pass_ = {};
  }(this));
}

}  // namespace pursuit
