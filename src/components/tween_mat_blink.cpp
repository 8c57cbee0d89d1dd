/*
 * Start makes sure there is a renderer, saves the original material and starts the blink; Update
 * then gives each renderer origMat or changedMat. UpdateMats refreshes the list and the original
 * while the tween runs on.
 */
#include "components/tween_mat_blink.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "progress/general_manager.h"

namespace pursuit {

void TweenMatBlink::ReadOriginal() {
  if (useCarMat) {
    if (GeneralManager* g = GeneralManager::Instance()) origMat = g->carMat;
    return;
  }
  // The first live renderer speaks for the whole list: its material is the one that all of them
  // get while on.
  for (const auto& ref : rendit) {
    if (Renderer* r = ref.get()) {
      origMat = r->sharedMaterial;
      return;
    }
  }
}

void TweenMatBlink::Start() {
  if (rendit.empty()) {
    if (auto* r = GetComponent<Renderer>()) rendit.emplace_back(r);
  }
  if (rendit.empty()) {
    world().Destroy(this);
    return;
  }
  // Read before the first Update can put changedMat on the renderers.
  ReadOriginal();
  blink.Begin(*this, false);
}

void TweenMatBlink::Update() {
  blink.Step();
  const MaterialPtr& m = blink.isOn(negative) ? origMat : changedMat;
  for (const auto& ref : rendit) {
    if (Renderer* r = ref.get(); r && r->sharedMaterial != m) r->SetMaterial(m);
  }
}

void TweenMatBlink::UpdateMats() {
  std::vector<Renderer*> found;
  gameObject().GetComponentsInChildren(found, true);
  rendit.assign(found.begin(), found.end());
  ReadOriginal();
}

}  // namespace pursuit
