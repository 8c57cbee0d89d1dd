/*
 * Start varies the speed and darkens the lamps; Update then shows them by distance and scales both
 * with one triangle wave of real time.
 */
#include "components/cop_lights_menu.h"

#include <cmath>

#include "engine/core/world.h"

namespace pursuit {

float CopLightsMenu::PingPong(float t, float length) {
  if (length <= 0.f) return 0.f;
  // With length 4.4, t = 6 gives m = 6 and a result of 4.4 - 1.6 = 2.8, on the way back down.
  const float m = std::fmod(t, length * 2.f);
  return length - std::abs(m - length);
}

Renderer* CopLightsMenu::Lamp(const ObjectRef& ref) const {
  GameObject* go = ref.get();
  return go ? go->GetComponent<Renderer>() : nullptr;
}

void CopLightsMenu::Start() {
  speed += world().random().Range(-1.f, 1.f);
  Renderer* b = Lamp(blue);
  Renderer* r = Lamp(red);
  if (!b || !r) {
    world().Destroy(this);
    return;
  }
  b->SetEnabled(false);
  r->SetEnabled(false);
}

void CopLightsMenu::Update() {
  Renderer* b = Lamp(blue);
  Renderer* r = Lamp(red);
  if (!b || !r) return;
  const Vec3 d = transform().position() - targetSpot;
  // Compares squared lengths, so no root is needed; 600 is a radius of about 24.5 units.
  const bool on = glm::dot(d, d) < kNear2;
  b->SetEnabled(on);
  r->SetEnabled(on);
  const float t = speed * static_cast<float>(world().time().realTime());
  b->transform().SetLocalScale(Vec3(PingPong(t, scaling)));
  // A full rise and fall takes 2 * scaling, so this offset puts red a quarter of a period ahead of
  // blue.
  r->transform().SetLocalScale(Vec3(PingPong(t + scaling * 0.5f, scaling)));
}

}  // namespace pursuit
