/*
 * Feeds chosen fields of the world one by one into a running FNV-1a hash, so the order in which
 * objects are visited shapes the result as much as their values do.
 */
#include "engine/core/checksum.h"

#include "engine/core/world.h"

namespace pursuit {

void Fnv1a::Add(const void* data, size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) {
    hash_ ^= bytes[i];
    hash_ *= 1099511628211ULL;
  }
}

uint64_t WorldChecksum(const World& world) {
  Fnv1a h;
  world.ForEachObject([&](const GameObject& go) {
    if (go.isTemplate()) return;
    h.Add(go.name);
    h.AddValue(go.layer());
    h.AddValue(go.activeSelf());
    const Vec3 p = go.transform.position();
    const Quat q = go.transform.rotation();
    // The pose goes in number by number, so padding inside the vector types could never reach the
    // hash.
    h.AddValue(p.x);
    h.AddValue(p.y);
    h.AddValue(p.z);
    h.AddValue(q.x);
    h.AddValue(q.y);
    h.AddValue(q.z);
    h.AddValue(q.w);
  });
  h.AddValue(world.time().fixedStepCount());
  h.AddValue(world.time().frameCount());
  h.AddValue(world.time().time());
  h.AddValue(world.random().state());
  return h.value();
}

}  // namespace pursuit
