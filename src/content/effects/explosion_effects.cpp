// Blasts seen from above: a hot core that bursts open, a fireball of orange and
// yellow, sparks, a smoke cloud that lingers, and boxes of debris thrown clear.
#include "content/effects/effect_parts.h"
#include "content/effects/effect_templates.h"
#include "engine/core/world.h"
#include "world/effects/debris_boxes.h"
#include "world/effects/glow_fade.h"

namespace pursuit::content::effects {
namespace {

constexpr Color kCoreHot{1.f, 0.96f, 0.7f, 1.f};
// Alpha falls to zero while the colour goes to orange, so the core cools as it vanishes.
constexpr Color kCoreOut{1.f, 0.45f, 0.05f, 0.f};

void Fireball(GameObject& go, float scale, int count) {
  Burst b;
  b.count = count;
  b.radius = 0.6f * scale;
  b.speed = {2.5f * scale, 8.f * scale};
  b.life = {0.35f, 0.8f};
  b.size = {1.3f * scale, 2.6f * scale};
  b.sizeStart = 1.f;
  b.sizeEnd = 0.35f;
  b.colorKeys = {{{1.f, 0.95f, 0.55f, 1.f}, 0.f},
                 {{1.f, 0.7f, 0.12f, 1.f}, 0.3f},
                 {{0.9f, 0.28f, 0.04f, 1.f}, 0.65f},
                 {{0.35f, 0.12f, 0.05f, 1.f}, 1.f}};
  b.alphaKeys = {{1.f, 0.f}, {0.95f, 0.55f}, {0.f, 1.f}};
  // Burst is additive by default, which can only brighten what lies behind; the dark last colour
  // key needs normal blending to show.
  b.blend = BlendMode::Transparent;
  AddBurst(go, b);
}

// Keeps the additive default, so overlapping sparks brighten one another. They shrink to a fifth
// of their size while gravity pulls them down.
void Sparks(GameObject& go, float scale, int count, Color color) {
  Burst b;
  b.count = count;
  b.radius = 0.3f * scale;
  b.speed = {9.f * scale, 17.f * scale};
  b.life = {0.2f, 0.5f};
  b.size = {0.22f * scale, 0.4f * scale};
  b.color = color;
  b.sizeEnd = 0.2f;
  b.gravity = 1.5f;
  b.alphaKeys = {{1.f, 0.f}, {1.f, 0.6f}, {0.f, 1.f}};
  AddBurst(go, b);
}

// With its delay the last puff can live until 0.15 + 1.7 = 1.85 s, whatever the scale. An effect
// that uses this needs a root lifetime above that.
void Smoke(GameObject& go, float scale, int count, Color color) {
  Burst b;
  b.count = count;
  b.startDelay = 0.15f;  // the fireball reads first, the smoke rolls in after
  b.radius = 1.f * scale;
  b.speed = {1.5f * scale, 4.5f * scale};
  b.life = {0.9f, 1.7f};
  b.size = {1.8f * scale, 3.2f * scale};
  b.sizeStart = 0.6f;
  b.sizeEnd = 1.7f;
  b.color = color;
  // Opacity starts at zero and peaks at 12 percent of the life, so a puff living 1 s swells in
  // over 0.12 s instead of popping up.
  b.alphaKeys = {{0.f, 0.f}, {0.6f, 0.12f}, {0.35f, 0.55f}, {0.f, 1.f}};
  b.blend = BlendMode::Transparent;
  AddBurst(go, b);
}

// The ball is built at radius 1 and sized by the glow alone: a scale of 1.3 grows it from 0.65 to
// 3.12.
void Core(GameObject& go, float scale, float duration, Color from, Color to) {
  AddGlow(go, BallOfBoxes(1.f), BlendMode::Additive, duration, 0.5f * scale, 2.4f * scale, from,
          to);
}

// The ring mesh has radius 1, so the end scale is also the final radius in world units. The colour
// stays the same and just its alpha fades.
void Shockwave(GameObject& go, float radius, Color from) {
  GlowFade& ring = AddGlow(go, RingOfBoxes(1.f, 28, 0.12f), BlendMode::Additive, 0.35f, 0.8f,
                           radius, from, {from.r, from.g, from.b, 0.f});
  ring.hold = 0.f;
}

}  // namespace

// The plain blast, without a shock ring. Its smoke is the last piece to go, at up to 1.85 s,
// within the root's 2 s.
GameObject& MakeExplosionMedium(World& world) {
  GameObject& go = NewEffect(world, "ExplosionMedium", 2.f);
  Smoke(go, 1.3f, 12, {0.34f, 0.32f, 0.3f, 1.f});
  Fireball(go, 1.4f, 28);
  Core(go, 1.3f, 0.3f, kCoreHot, kCoreOut);
  Sparks(go, 1.2f, 22, {1.f, 0.85f, 0.35f, 1.f});
  AddDebris(go, 8, {0.16f, 0.15f, 0.15f, 1.f}, {0.5f, 0.32f, 0.18f, 1.f}, 1.3f);
  return go;
}

GameObject& MakeExplosionLarge(World& world) {
  GameObject& go = NewEffect(world, "ExplosionLarge", 2.6f);
  Smoke(go, 2.f, 18, {0.3f, 0.28f, 0.27f, 1.f});
  Fireball(go, 1.7f, 40);
  Core(go, 1.7f, 0.4f, kCoreHot, kCoreOut);
  Shockwave(go, 9.f, {1.f, 0.8f, 0.45f, 0.8f});
  Sparks(go, 1.6f, 36, {1.f, 0.85f, 0.35f, 1.f});
  DebrisBoxes& debris =
      AddDebris(go, 14, {0.14f, 0.13f, 0.13f, 1.f}, {0.55f, 0.35f, 0.2f, 1.f}, 1.7f);
  // AddDebris takes no speed or size limits, so they are set on the returned component; the
  // minimums keep the component's defaults.
  debris.maxSpeed = 14.f;
  debris.maxSize = 0.8f;
  return go;
}

// A pursuer taken out from the air: a white-hot hit, a wide ring for the blast
// wave, fire and a pall of smoke, bigger and brighter than a crash, so a whole
// screen of them going off at once reads as one strike.
GameObject& MakeAirstrike(World& world) {
  GameObject& go = NewEffect(world, "Airstrike", 2.4f);
  Smoke(go, 1.6f, 14, {0.26f, 0.25f, 0.25f, 1.f});
  Fireball(go, 1.5f, 30);
  // Starts whiter than kCoreHot but shares the orange end colour of the other blasts.
  Core(go, 1.5f, 0.35f, {1.f, 1.f, 0.95f, 1.f}, kCoreOut);
  // The ring ends at radius 7, between the medium blast, which has none, and the large one at 9.
  Shockwave(go, 7.f, {1.f, 0.95f, 0.8f, 0.9f});
  Sparks(go, 1.4f, 26, {1.f, 0.92f, 0.6f, 1.f});
  AddDebris(go, 10, {0.14f, 0.13f, 0.13f, 1.f}, {0.45f, 0.3f, 0.18f, 1.f}, 1.5f);
  return go;
}

GameObject& MakeGhostExplosion(World& world) {
  GameObject& go = NewEffect(world, "GhostExplosion", 1.3f);
  Burst puff;
  puff.count = 26;
  puff.radius = 0.8f;
  puff.speed = {2.f, 6.f};
  puff.life = {0.4f, 0.9f};
  puff.size = {1.f, 2.f};
  puff.color = ColorRange({0.45f, 0.9f, 1.f, 1.f}, {0.7f, 0.45f, 1.f, 1.f});
  puff.sizeEnd = 0.2f;
  // Negative gravity lets the puff drift upwards, where the sparks fall.
  puff.gravity = -0.2f;
  puff.alphaKeys = {{0.85f, 0.f}, {0.55f, 0.5f}, {0.f, 1.f}};
  puff.blend = BlendMode::Transparent;
  AddBurst(go, puff);
  // Calls AddGlow directly because Core is fixed to additive blending and to its own pair of
  // scales.
  AddGlow(go, BallOfBoxes(1.f), BlendMode::Transparent, 0.35f, 0.6f, 2.2f, {0.7f, 1.f, 1.f, 0.9f},
          {0.5f, 0.4f, 1.f, 0.f});
  Shockwave(go, 5.f, {0.5f, 0.95f, 1.f, 0.9f});
  return go;
}

// Mostly metal: there is no fireball or glow, and the debris outlasts the rest at 1.9 s, inside
// the root's 2.2 s.
GameObject& MakeCarDebris(World& world) {
  GameObject& go = NewEffect(world, "CarDebris", 2.2f);
  Smoke(go, 1.f, 8, {0.38f, 0.38f, 0.38f, 1.f});
  Sparks(go, 1.f, 20, {1.f, 0.75f, 0.3f, 1.f});
  DebrisBoxes& debris =
      AddDebris(go, 14, {0.12f, 0.12f, 0.13f, 1.f}, {0.62f, 0.64f, 0.68f, 1.f}, 1.9f);
  debris.minSize = 0.3f;
  debris.maxSize = 0.75f;
  debris.minSpeed = 3.f;
  debris.maxSpeed = 9.f;
  return go;
}

GameObject& MakeIceDebris(World& world) {
  GameObject& go = NewEffect(world, "IceDebris", 2.f);
  Burst mist;
  mist.count = 16;
  mist.radius = 1.f;
  mist.speed = {1.f, 3.5f};
  mist.life = {0.6f, 1.2f};
  mist.size = {1.5f, 2.6f};
  mist.color = Color{0.85f, 0.95f, 1.f, 1.f};
  mist.sizeStart = 0.7f;
  mist.sizeEnd = 1.5f;
  // Opacity drops straight from 0.7 and there is no start delay, so the mist is visible at once,
  // unlike Smoke, which fades in late.
  mist.alphaKeys = {{0.7f, 0.f}, {0.f, 1.f}};
  mist.blend = BlendMode::Transparent;
  AddBurst(go, mist);
  AddGlow(go, BallOfBoxes(1.f), BlendMode::Additive, 0.3f, 0.5f, 2.f, {0.85f, 0.97f, 1.f, 1.f},
          {0.4f, 0.7f, 1.f, 0.f});
  Sparks(go, 0.8f, 16, {0.8f, 0.95f, 1.f, 1.f});
  DebrisBoxes& shards =
      AddDebris(go, 14, {0.55f, 0.8f, 0.95f, 1.f}, {0.92f, 0.98f, 1.f, 1.f}, 1.6f);
  // Smaller shards than the car debris, 0.2 to 0.55 against 0.3 to 0.75, with a higher top speed
  // of 11 against 9.
  shards.minSize = 0.2f;
  shards.maxSize = 0.55f;
  shards.maxSpeed = 11.f;
  return go;
}

}  // namespace pursuit::content::effects
