/*
 * Polls GeneralManager every frame and restarts the particle system when a locked click first
 * appears.
 */
#include "components/click_smoke.h"

#include "progress/general_manager.h"

namespace pursuit {

void ClickSmoke::Awake() {
  if (!myParticles) myParticles = GetComponent<ParticleSystem>();
  if (ParticleSystem* p = myParticles.get()) p->emissionEnabled = false;
}

void ClickSmoke::Update() {
  const GeneralManager* g = GeneralManager::Instance();
  ParticleSystem* p = myParticles.get();
  const bool clicked = g && g->isLockedClicked();
  // Only the change from not clicked to clicked counts, so a flag that stays set for several
  // frames gives one puff.
  const bool fresh = clicked && !wasClicked_;
  wasClicked_ = clicked;
  if (!p || !fresh) return;
  p->emissionEnabled = true;
  p->Stop(true);
  p->Play();
}

}  // namespace pursuit
