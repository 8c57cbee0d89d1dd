/*
 * Puts copies of weather and light templates into the world. Snowfall and RandomRain keep
 * references to their copies, so they neither make a second one nor leave one behind when
 * disabled. LampChanger swaps the light once and then removes itself, leaving its copy in the
 * world.
 */
#include "setpieces/weather.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/game_manager.h"
#include "setpieces/setpiece_calls.h"

namespace pursuit {

namespace {
// The copy becomes a child of the camera root with no offset, so it moves with the view. Returns
// null when the root is not found, and the callers then hold no copy.
GameObject* AttachToView(World& world, const GameObject& tmpl) {
  GameObject* root = world.Find(kCameraRootName);
  if (!root) {
    log::Dev("mainCamRoot not found");
    return nullptr;
  }
  GameObject* copy = world.Instantiate(tmpl, root);
  if (copy) {
    copy->transform.SetLocalPosition(kVecZero);
    copy->transform.SetLocalRotation(kQuatIdentity);
  }
  return copy;
}
}  // namespace

void Snowfall::OnEnable() {
  const GameObject* tmpl = snowTemplate.get();
  if (!tmpl || snow) return;
  snow = AttachToView(world(), *tmpl);
}

void Snowfall::OnDisable() {
  if (GameObject* s = snow.get()) world().Destroy(s);
  snow = nullptr;
}

void RandomRain::RemapRefs(RefRemap& remap) {
  remap(rainTemplate);
  remap(thunderTemplate);
  remap(rain);
  remap(thunder);
}

void RandomRain::OnEnable() {
  // At 0.2, a roll above 0.2 drops this component, so about four activations in five stay dry.
  if (world().random().Value() > std::clamp(probability, 0.f, 1.f)) {
    world().Destroy(this);
    return;
  }
  Invoke("Rain", spawnTime, [this] { Rain(); });
}

void RandomRain::Rain() {
  const GameManager* gm = GameManager::Instance();
  if (!gm || !gm->isGameStarted() || gm->isGameOver()) return;
  if (const GameObject* t = rainTemplate.get(); t && !rain) rain = AttachToView(world(), *t);
  if (const GameObject* t = thunderTemplate.get(); t && !thunder)
    thunder = world().Instantiate(*t, transform().position(), kQuatIdentity);
  setpieces::SecretAchievement(achievementId);
}

void RandomRain::OnDisable() {
  // Keeps a storm that is still waiting from breaking after the piece was switched off.
  CancelInvoke("Rain");
  if (GameObject* r = rain.get()) world().Destroy(r);
  if (GameObject* t = thunder.get()) world().Destroy(t);
  rain = nullptr;
  thunder = nullptr;
}

void LampChanger::Awake() {
  while (GameObject* old = world().Find(myLightName, true)) {
    // Finding an object already on its way out ends the loop, which could otherwise spin on it.
    if (old->destroyPending()) break;
    world().Destroy(old);
    old->name.clear();  // so the search moves on to the next one
  }
  // The new light is made and named only after the search, or the loop above would remove it too.
  if (const GameObject* l = lamp.get()) {
    if (GameObject* copy =
            world().Instantiate(*l, l->transform.position(), l->transform.rotation()))
      copy->name = myLightName;
  }
  world().Destroy(this);
}

void WakeInfo::OnEnable() {
  if (GameObject* t = target.get()) {
    t->SetActive(false);
    t->SetActive(true);
  }
}

}  // namespace pursuit
