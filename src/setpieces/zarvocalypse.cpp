/*
 * Starts the mode and recolours a light for as long as it lasts. The two types meet only in
 * GameManager: the trigger requests the mode there on entry, and ZarvocalypseLight polls it each
 * frame and changes the light when the state flips. The light's own colour and intensity must be
 * stored before the first change, which Awake and Resolve see to.
 */
#include "setpieces/zarvocalypse.h"

#include "engine/core/world.h"
#include "game/game_manager.h"
#include "setpieces/setpiece_calls.h"
#include "world/stage_populate.h"

namespace pursuit {

void TriggerZarvocalypse::RemapRefs(RefRemap& remap) {
  remap(stagePopulate);
  remap(myParticles);
  for (auto& f : zarvocalypseFire) remap(f);
}

void TriggerZarvocalypse::Awake() {
  if (!stagePopulate) stagePopulate = setpieces::TileOf(gameObject());
}

void TriggerZarvocalypse::Start() {
  GameManager* gm = GameManager::Instance();
  if (!gm) {
    world().Destroy(this);
    return;
  }
  gm->setZarvocalypse(false);
}

void TriggerZarvocalypse::OnTriggerEnter(Collider& other) {
  if (isDone || !setpieces::IsPlayerCar(other)) return;
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  // Set only once a GameManager is found, so an entry without one does not use up the beacon.
  isDone = true;
  gm->StrongBomb(transform().position());
  gm->PerformZarvocalypse(duration);
  if (ParticleSystem* p = myParticles.get()) p->Stop();
  for (auto& f : zarvocalypseFire) {
    if (ParticleSystem* p = f.get()) p->Play();
  }
  setpieces::SolveTile(stagePopulate.get());
  gameObject().SetActive(false);
}

void ZarvocalypseLight::Awake() {
  if (!myLight) myLight = GetComponent<Light>();
  if (const Light* l = myLight.get()) {
    origColor = l->color;
    origIntensity = l->intensity;
  }
  Resolve();
}

Light* ZarvocalypseLight::Resolve() {
  if (Light* l = myLight.get()) return l;
  GameObject* sun = world().Find(sceneLightName);
  Light* l = sun ? sun->GetComponent<Light>() : nullptr;
  if (!l) return nullptr;
  // A light found anew brings its own colour and intensity, so the stored originals are replaced
  // before Show changes it.
  myLight = l;
  origColor = l->color;
  origIntensity = l->intensity;
  return l;
}

void ZarvocalypseLight::Update() {
  const GameManager* gm = GameManager::Instance();
  const bool on = gm && gm->isZarvocalypse();
  if (on != zarvocalypse) Show(on);
}

void ZarvocalypseLight::OnDisable() {
  if (zarvocalypse) Show(false);
}

void ZarvocalypseLight::Show(bool on) {
  zarvocalypse = on;
  Light* l = Resolve();
  if (!l) return;
  l->color = on ? zarvocalypseColor : origColor;
  l->intensity = on ? zarvocalypseIntensity : origIntensity;
}

}  // namespace pursuit
