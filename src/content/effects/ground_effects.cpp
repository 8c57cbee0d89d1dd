// Effects that stay put for a while: a prop's fire, the radar's arrow and
// ring, the speed-boost lane, and the pillar the pillars powerup leaves.
#include <vector>

#include "content/effects/effect_parts.h"
#include "content/effects/effect_templates.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/render/box_mesh_builder.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "world/effects/glow_fade.h"
#include "world/pillar.h"

namespace pursuit::content::effects {

// Flames licking up for the 1.55 s a burning prop takes to blow, and a little
// longer so the blast covers their end.
GameObject& MakeBurningFire(World& world) {
  GameObject& go = NewEffect(world, "BurningFire", 2.1f);
  // From above, flames that only rose would stack into one spot: they boil
  // out over the prop and drift up, yellow at the heart, red at the tips.
  Burst smoke;
  smoke.rate = 10.f;
  smoke.duration = 1.8f;
  smoke.radius = 1.f;
  smoke.speed = {0.8f, 2.2f};
  smoke.life = {0.9f, 1.5f};
  smoke.size = {1.2f, 2.f};
  smoke.sizeStart = 0.6f;
  smoke.sizeEnd = 1.7f;
  smoke.gravity = -0.25f;
  smoke.color = Color{0.3f, 0.28f, 0.27f, 1.f};
  smoke.alphaKeys = {{0.f, 0.f}, {0.55f, 0.25f}, {0.f, 1.f}};
  smoke.blend = BlendMode::Transparent;
  AddBurst(go, smoke);
  Burst flames;
  flames.rate = 80.f;
  flames.duration = 1.9f;
  flames.radius = 1.5f;
  flames.speed = {0.5f, 2.f};
  flames.life = {0.35f, 0.75f};
  flames.size = {0.8f, 1.6f};
  flames.sizeEnd = 0.2f;
  flames.gravity = -0.3f;
  flames.colorKeys = {{{1.f, 0.95f, 0.45f, 1.f}, 0.f},
                      {{1.f, 0.55f, 0.08f, 1.f}, 0.4f},
                      {{0.8f, 0.15f, 0.04f, 1.f}, 1.f}};
  flames.alphaKeys = {{1.f, 0.f}, {0.9f, 0.6f}, {0.f, 1.f}};
  flames.blend = BlendMode::Transparent;
  AddBurst(go, flames);
  Burst embers;
  embers.rate = 16.f;
  embers.duration = 1.9f;
  embers.radius = 0.8f;
  embers.speed = {2.f, 4.5f};
  embers.life = {0.3f, 0.7f};
  embers.size = {0.15f, 0.3f};
  embers.color = Color{1.f, 0.8f, 0.3f, 1.f};
  embers.alphaKeys = {{1.f, 0.f}, {0.f, 1.f}};
  AddBurst(go, embers);
  return go;
}

// One arrow of the radar: it lies round the car, points along the object's
// forward at a pursuer and is renewed every frame while the radar runs, so it
// lives only a few frames. The ring it sits on is drawn by every arrow alike.
GameObject& MakeRadarAid(World& world) {
  constexpr float kRadius = 5.f;
  GameObject& go = NewEffect(world, "RadarAid", 0.05f);
  BoxMeshBuilder arrow;
  const Color red{1.f, 0.15f, 0.1f, 1.f};
  for (float side : {-1.f, 1.f}) {
    BoxPart wing;
    // The two wings meet in a tip that points along +z, out from the car.
    // Bold enough to read at a glance beside the car.
    wing.center = {side * 0.63f, 0.3f, kRadius + 0.1f};
    wing.size = {0.55f, 0.2f, 2.2f};
    wing.rotation = glm::angleAxis(glm::radians(side * -35.f), kVecUp);
    wing.color = red;
    arrow.AddBox(wing);
  }
  auto mat = MakeMaterial(kWhite);
  mat->unlit = true;
  auto& mr = go.AddComponent<MeshRenderer>(arrow.Build("RadarArrow"), std::move(mat));
  mr.castShadows = false;
  auto& ring = go.AddComponent<LineRenderer>();
  ring.useWorldSpace = false;
  ring.loop = true;
  ring.startWidth = ring.endWidth = 0.22f;
  ring.SetColors({1.f, 0.3f, 0.25f, 0.55f}, {1.f, 0.3f, 0.25f, 0.55f});
  constexpr int kPoints = 48;
  std::vector<Vec3> points;
  for (int i = 0; i < kPoints; ++i) {
    const float a = glm::radians(360.f * static_cast<float>(i) / kPoints);
    points.push_back({std::sin(a) * kRadius, 0.25f, std::cos(a) * kRadius});
  }
  ring.SetPositions(points);
  auto ringMat = MakeMaterial(kWhite, BlendMode::Transparent);
  ringMat->unlit = true;
  ring.SetMaterial(std::move(ringMat));
  return go;
}

// A lane of glowing chevrons under the car that lights up and fades as the
// boost kicks in, with a spray of speed streaks.
GameObject& MakeTurbolane(World& world) {
  GameObject& go = NewEffect(world, "Turbolane", 1.3f);
  BoxMeshBuilder lane;
  const Color gold{1.f, 0.85f, 0.25f, 1.f};
  for (int i = 0; i < 6; ++i) {
    const float z = -5.f + 2.4f * static_cast<float>(i);
    for (float side : {-1.f, 1.f}) {
      BoxPart bar;
      bar.center = {side * 0.55f, 0.05f, z};
      bar.size = {1.4f, 0.08f, 0.35f};
      bar.rotation = glm::angleAxis(glm::radians(side * 35.f), kVecUp);  // points along +z
      bar.color = gold;
      lane.AddBox(bar);
    }
  }
  for (float side : {-1.f, 1.f}) lane.AddBox({side * 1.6f, 0.04f, 1.f}, {0.15f, 0.06f, 14.f}, gold);
  GlowFade& glow = AddGlow(go, lane.Build("Turbolane"), BlendMode::Additive, 0.9f, 1.f, 1.08f,
                           {1.f, 0.9f, 0.4f, 1.f}, {1.f, 0.5f, 0.05f, 0.f});
  glow.hold = 0.3f;
  Burst streaks;
  streaks.count = 18;
  streaks.shape = EmitShape::Cone;
  streaks.coneAngle = 10.f;
  streaks.radius = 1.2f;
  streaks.speed = {6.f, 12.f};
  streaks.life = {0.25f, 0.5f};
  streaks.size = {0.2f, 0.35f};
  streaks.color = Color{1.f, 0.95f, 0.7f, 1.f};
  streaks.alphaKeys = {{1.f, 0.f}, {0.f, 1.f}};
  AddBurst(go, streaks);
  return go;
}

// A concrete pillar with a hazard band: the moving part is its child, so the
// part can rise out of the ground and sink back while the root stays put.
GameObject& MakePillar(World& world) {
  GameObject& go = world.CreateTemplate("Pillar");
  go.SetActive(false);
  GameObject& body = world.CreateObject("PillarBody", &go);
  constexpr float kHeight = 4.f, kWidth = 1.6f;
  BoxMeshBuilder boxes;
  boxes.AddBox({0.f, kHeight * 0.5f, 0.f}, {kWidth, kHeight, kWidth}, {0.62f, 0.62f, 0.6f, 1.f});
  for (int i = 0; i < 2; ++i) {
    const float y = kHeight - 0.35f - 0.5f * static_cast<float>(i);
    const Color c = i == 0 ? Color{1.f, 0.78f, 0.1f, 1.f} : Color{0.1f, 0.1f, 0.1f, 1.f};
    boxes.AddBox({0.f, y, 0.f}, {kWidth + 0.06f, 0.25f, kWidth + 0.06f}, c);
  }
  // The top is what the camera sees: a yellow cap with black hazard bars.
  boxes.AddBox({0.f, kHeight + 0.05f, 0.f}, {kWidth, 0.1f, kWidth}, {1.f, 0.78f, 0.1f, 1.f});
  for (int i = -1; i <= 1; ++i) {
    BoxPart bar;
    bar.center = {0.45f * static_cast<float>(i), kHeight + 0.12f, 0.f};
    bar.size = {0.22f, 0.06f, kWidth};
    bar.color = {0.1f, 0.1f, 0.1f, 1.f};
    boxes.AddBox(bar);
  }
  body.AddComponent<MeshRenderer>(boxes.Build("Pillar"), MakeMaterial(kWhite));
  auto& box = body.AddComponent<BoxCollider>();
  box.center = {0.f, kHeight * 0.5f, 0.f};
  box.size = {kWidth, kHeight, kWidth};
  // Rises with its collider off, stands, sinks: 1.6 s, then back to its pool.
  auto& pillar = go.AddComponent<Pillar>();
  pillar.target = &body;
  pillar.colli = &box;
  return go;
}

}  // namespace pursuit::content::effects
