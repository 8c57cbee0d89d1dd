// The sparkles of the powerup system: a burst of gold stars and a ring of light
// where a powerup or medkit is picked up, and a cyan ring that spreads from the
// car when a timed powerup runs out.
#include "content/effects/effect_parts.h"
#include "content/effects/effect_templates.h"
#include "engine/core/world.h"
#include "world/effects/glow_fade.h"

namespace pursuit::content::effects {

GameObject& MakePickupSparkle(World& world) {
  GameObject& go = NewEffect(world, "PickupSparkle", 0.7f);
  AddGlow(go, RingOfBoxes(1.f, 24, 0.12f), BlendMode::Additive, 0.45f, 0.6f, 5.f,
          {1.f, 0.95f, 0.5f, 1.f}, {1.f, 0.75f, 0.1f, 0.f});
  AddGlow(go, BallOfBoxes(0.6f), BlendMode::Additive, 0.25f, 0.5f, 1.8f, {1.f, 1.f, 0.85f, 1.f},
          {1.f, 0.8f, 0.2f, 0.f});
  Burst stars;
  stars.count = 18;
  stars.radius = 0.4f;
  stars.speed = {5.f, 10.f};
  stars.life = {0.3f, 0.6f};
  stars.size = {0.25f, 0.45f};
  stars.color = Color{1.f, 0.9f, 0.3f, 1.f};
  stars.sizeEnd = 0.1f;
  stars.gravity = -6.f;
  stars.alphaKeys = {{1.f, 0.f}, {0.f, 1.f}};
  AddBurst(go, stars);
  return go;
}

GameObject& MakeItemWearOff(World& world) {
  GameObject& go = NewEffect(world, "ItemWearOff", 0.8f);
  AddGlow(go, RingOfBoxes(1.f, 32, 0.15f), BlendMode::Additive, 0.6f, 1.f, 9.f,
          {0.3f, 1.f, 1.f, 0.9f}, {0.f, 0.6f, 1.f, 0.f});
  Burst sparks;
  sparks.count = 14;
  sparks.radius = 0.8f;
  sparks.speed = {3.f, 6.f};
  sparks.life = {0.3f, 0.5f};
  sparks.size = {0.2f, 0.35f};
  sparks.color = Color{0.5f, 1.f, 1.f, 1.f};
  sparks.alphaKeys = {{1.f, 0.f}, {0.f, 1.f}};
  AddBurst(go, sparks);
  return go;
}

}  // namespace pursuit::content::effects
