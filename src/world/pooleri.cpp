/*
 * Hands out ready-made copies by scanning one list for the first inactive entry. No separate
 * record of free copies is kept, so the active flag alone decides, and both SetObj forms go
 * through GetObj before they place and activate.
 */
#include "world/pooleri.h"

#include <fmt/format.h>

#include "engine/core/world.h"

namespace pursuit {

Pooleri::Pooleri(World& world, GameObject& original, int count) {
  // Copies are made from a switched-off template so none of them wakes (and
  // starts its effect) before it is first asked for.
  const bool wasActive = original.activeSelf();
  original.SetActive(false);
  // A negative count would turn into a huge size_t, so it reserves nothing, and the loop then
  // makes no copies.
  pooledObj.reserve(static_cast<size_t>(count > 0 ? count : 0));
  for (int i = 0; i < count; ++i) {
    GameObject* copy = world.Instantiate(original);
    copy->name = fmt::format("{}{}", original.name, i);
    copy->DontDestroyOnLoad();
    pooledObj.emplace_back(copy);
  }
  original.SetActive(wasActive);
}

// Reserves nothing: until the returned copy is activated, a second call gives the same one.
GameObject* Pooleri::GetObj() const {
  for (const ObjectRef& ref : pooledObj) {
    GameObject* go = ref.get();
    if (go && !go->activeSelf()) return go;
  }
  return nullptr;
}

GameObject* Pooleri::SetObj(Vec3 position) {
  GameObject* go = GetObj();
  if (!go) return nullptr;
  // Moved while still inactive, so whatever runs on activation already finds the new position.
  go->transform.SetPosition(position);
  go->SetActive(true);
  return go;
}

GameObject* Pooleri::SetObj(Vec3 position, Quat rotation) {
  GameObject* go = GetObj();
  if (!go) return nullptr;
  go->transform.SetPositionAndRotation(position, rotation);
  go->SetActive(true);
  return go;
}

void Pooleri::Reset() {
  for (const ObjectRef& ref : pooledObj) {
    if (GameObject* go = ref.get()) go->SetActive(false);
  }
}

int Pooleri::freeCount() const {
  int n = 0;
  for (const ObjectRef& ref : pooledObj) {
    if (const GameObject* go = ref.get(); go && !go->activeSelf()) ++n;
  }
  return n;
}

}  // namespace pursuit
