/*
 * Ties one renderer to the ground manager: enabling takes a material and registers, disabling
 * unregisters, and ChangeMat swaps the material by way of a flash.
 */
#include "world/ground_part.h"

#include "world/ground_manager.h"

namespace pursuit {

void GroundPart::Awake() {
  if (!renderer) renderer = GetComponent<Renderer>();
}

void GroundPart::OnEnable() {
  GroundManager* gm = GroundManager::Instance();
  if (!gm) return;
  if (Renderer* r = renderer.get()) {
    if (MaterialPtr m = gm->getMat()) r->SetMaterial(std::move(m));
  }
  gm->AddGround(this);
}

void GroundPart::OnDisable() {
  if (GroundManager* gm = GroundManager::Instance()) gm->RemoveGround(this);
}

void GroundPart::ChangeMat(MaterialPtr m) {
  tgt = std::move(m);
  Renderer* r = renderer.get();
  if (!r) return;
  // An earlier flash still waiting is dropped, so one routine at a time sets the final material.
  if (flash_.valid()) StopRoutine(flash_);
  // Without a flash material the change is immediate.
  if (!temp) {
    if (tgt) r->SetMaterial(tgt);
    return;
  }
  r->SetMaterial(temp);
  flash_ = StartRoutine([](GroundPart* self) -> Routine {
    co_await NextFrame{};
    if (Renderer* rr = self->renderer.get(); rr && self->tgt) rr->SetMaterial(self->tgt);
    self->flash_ = {};
  }(this));
}

}  // namespace pursuit
