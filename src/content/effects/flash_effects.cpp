// Flashes: a white-hot ball of light that pops open and fades to amber, with a
// spray of sparks; the large one for the player's crash adds a ring of light.
#include "content/effects/effect_parts.h"
#include "content/effects/effect_templates.h"
#include "engine/core/world.h"
#include "world/effects/glow_fade.h"

namespace pursuit::content::effects {
namespace {

void FlashSparks(GameObject& go, int count, float speed) {
  Burst b;
  b.count = count;
  b.radius = 0.2f;
  b.speed = {speed * 0.5f, speed};
  b.life = {0.15f, 0.35f};
  b.size = {0.2f, 0.35f};
  b.color = Color{1.f, 0.95f, 0.6f, 1.f};
  b.sizeEnd = 0.2f;
  b.alphaKeys = {{1.f, 0.f}, {0.f, 1.f}};
  AddBurst(go, b);
}

}  // namespace

GameObject& MakeFlash(World& world) {
  GameObject& go = NewEffect(world, "Flash", 0.5f);
  AddGlow(go, BallOfBoxes(1.f), BlendMode::Additive, 0.2f, 0.4f, 2.f, {1.f, 1.f, 0.9f, 1.f},
          {1.f, 0.7f, 0.2f, 0.f});
  FlashSparks(go, 10, 9.f);
  return go;
}

GameObject& MakeBigFlash(World& world) {
  GameObject& go = NewEffect(world, "BigFlash", 0.8f);
  AddGlow(go, BallOfBoxes(1.f), BlendMode::Additive, 0.4f, 0.6f, 4.2f, {1.f, 1.f, 0.95f, 1.f},
          {1.f, 0.6f, 0.15f, 0.f});
  AddGlow(go, RingOfBoxes(1.f, 32, 0.1f), BlendMode::Additive, 0.45f, 1.f, 10.f,
          {1.f, 0.95f, 0.75f, 0.9f}, {1.f, 0.7f, 0.3f, 0.f});
  FlashSparks(go, 26, 16.f);
  return go;
}

}  // namespace pursuit::content::effects
