#include "world/one_use_effect.h"

#include "engine/core/world.h"
#include "world/destroy_delay_cs.h"

namespace pursuit {

namespace {
// After the effect has switched itself off, so its own end runs first.
constexpr float kRemoveAfterEnd = 0.1f;
}  // namespace

GameObject* PlayOneUseEffect(World& world, const GameObject& effect, Vec3 position, Quat rotation) {
  GameObject* copy = world.Instantiate(effect, position, rotation);
  if (!copy) return nullptr;
  copy->SetActive(true);
  if (const DestroyDelayCS* end = copy->GetComponent<DestroyDelayCS>())
    world.Destroy(copy, end->delay + kRemoveAfterEnd);
  return copy;
}

}  // namespace pursuit
