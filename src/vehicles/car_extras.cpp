/*
 * Reactions of cars and effects to what the game is doing. The glue acts once per trigger entry,
 * the layer switch and the trail pulse are worked out again each frame from the active items and
 * the world time, and the player's material is applied when its component is enabled.
 */
#include "vehicles/car_extras.h"

#include <cmath>

#include "enemies/cop_ai.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/render/trail_renderer.h"
#include "game/game_manager.h"
#include "progress/general_manager.h"
#include "world/collision_layers.h"

namespace pursuit {

void Glue::OnTriggerEnter(Collider& other) {
  if (other.gameObject().layer() != kPursuerLayer) return;
  // The collider may sit on a child of the car, so the search goes up through the parents.
  if (CopAI* ai = other.gameObject().GetComponentInParent<CopAI>()) ai->Hidaste();
}

GhostLayer::GhostLayer() : ghostLayer(kGhostLayer) {}

void GhostLayer::Start() {
  if (!GameManager::Instance()) {
    world().Destroy(this);
    return;
  }
  me = &gameObject();
  origLayer = gameObject().layer();
}

void GhostLayer::Update() {
  const GameManager* gm = GameManager::Instance();
  GameObject* go = me.get();
  if (!gm || !go) return;
  const bool through = gm->isItemActive(kGodmodeItem) || gm->isItemActive(kAmokItem);
  const int want = through ? ghostLayer : origLayer;
  // Written only on a change. A layer set elsewhere on this object lasts only until the next
  // update.
  if (go->layer() != want) go->SetLayer(want);
}

TrailColorAnim::TrailColorAnim() {
  gradient.SetKeys({{startColor, 0.f}, {lerpedColor, 1.f}}, {{1.f, 0.f}, {0.f, 1.f}});
}

float TrailColorAnim::Pulse(float t) {
  // At t = 0.25 the remainder is 0.5 and the result 0.5; at t = 0.5 it is 1 and the result 1. A
  // negative remainder is moved up by 2, so the wave also holds before zero.
  const float m = std::fmod(2.f * t, 2.f);
  return 1.f - std::abs((m < 0.f ? m + 2.f : m) - 1.f);
}

void TrailColorAnim::OnEnable() {
  gradient.SetColorKey(0, {startColor, 0.f});
  birthTime = static_cast<float>(world().time().time());
  if (TrailRenderer* t = tr.get()) {
    t->Clear();
    // Two colour keys and the fade to nothing at the tail, rewritten in place later.
    t->colorGradient = gradient;
  }
}

void TrailColorAnim::Update() {
  if (!lerp) return;
  const float k = Pulse(static_cast<float>(world().time().time()) - birthTime);
  lerpedColor = lerpFrom + (lerpTo - lerpFrom) * k;
  gradient.SetColorKey(1, {lerpedColor, 1.f});
  if (TrailRenderer* t = tr.get()) {
    // The trail holds its own copy of the gradient, so both colour keys have to be written there
    // as well.
    t->colorGradient.SetColorKey(0, gradient.colorKeys()[0]);
    t->colorGradient.SetColorKey(1, gradient.colorKeys()[1]);
  }
}

void UsePlayerMat::OnEnable() {
  const GeneralManager* general = GeneralManager::Instance();
  Renderer* r = rendi.get();
  if (!r) r = GetComponent<Renderer>();
  if (general && r && general->carMat) r->SetMaterial(general->carMat);
}

}  // namespace pursuit
