/*
 * Turns short descriptions into configured components for effect templates, and builds the box
 * meshes some of them draw. An effect starts with NewEffect, which gives an inactive root with a
 * timed end; the Add functions then hang emitters, glows or debris on it. They return the new
 * component so that the caller can tune it further.
 */
#include "content/effects/effect_parts.h"

#include <cmath>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/box_mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "world/destroy_delay_cs.h"
#include "world/effects/debris_boxes.h"
#include "world/effects/glow_fade.h"
#include "world/pooled_particle_helper.h"

namespace pursuit::content::effects {

ParticleSystem& AddBurst(GameObject& go, const Burst& b) {
  auto& ps = go.AddComponent<ParticleSystem>();
  ps.loop = false;
  ps.playOnAwake = false;  // the helper below starts it on each use
  // The burst is timed within the cycle, so the delay has to lengthen it: a delay of 0.15 with the
  // default 0.1 gives 0.25, while a cycle of 0.1 would end before the burst.
  ps.duration = b.duration + b.startDelay;
  ps.startLifetime = b.life;
  ps.startSpeed = b.speed;
  ps.startSize = b.size;
  ps.startColor = b.color;
  ps.gravityModifier = b.gravity;
  ps.shape = b.shape;
  ps.shapeRadius = b.radius;
  ps.shapeAngle = b.coneAngle;
  ps.simulationSpace = SimulationSpace::World;
  if (b.rate > 0.f) {
    ps.rateOverTime = b.rate;
    // An upper bound on the particles alive together, plus a margin: a rate of 20 for 1 s with
    // lives up to 0.5 s gives 30 + 8 = 38.
    ps.maxParticles = static_cast<int>(b.rate * (b.duration + b.life.max)) + 8;
  } else {
    ps.rateOverTime = 0.f;
    ps.bursts.push_back({b.startDelay, b.count});
    ps.maxParticles = b.count;
  }
  if (!b.colorKeys.empty() || !b.alphaKeys.empty()) {
    ps.colorOverLifetimeEnabled = true;
    std::vector<GradientColorKey> ck = b.colorKeys;
    std::vector<GradientAlphaKey> ak = b.alphaKeys;
    // Either key list may be left empty; constant white or full opacity then stands in for it.
    if (ck.empty()) ck = {{kWhite, 0.f}, {kWhite, 1.f}};
    if (ak.empty()) ak = {{1.f, 0.f}, {1.f, 1.f}};
    ps.colorOverLifetime.SetKeys(std::move(ck), std::move(ak));
  }
  ps.sizeOverLifetimeStart = b.sizeStart;
  ps.sizeOverLifetimeEnd = b.sizeEnd;
  auto mat = MakeMaterial(kWhite, b.blend);
  mat->unlit = true;
  mat->name = "Effect particles";
  ps.SetMaterial(std::move(mat));
  // An object with several bursts gets a helper for each, tied to its own system.
  go.AddComponent<PooledParticleHelper>().myParticles = &ps;
  return ps;
}

MeshPtr BallOfBoxes(float radius, Color color) {
  BoxMeshBuilder boxes;
  const float core = radius * 1.3f;
  boxes.AddBox(Vec3(0.f), Vec3(core), color);
  // Six side boxes and a turned core round the cube off into a ball.
  const float side = radius * 0.95f;
  const float off = radius * 0.45f;
  for (Vec3 axis : {kVecRight, kVecUp, kVecForward}) {
    // Halves the box along its axis. For radius 1 it is 0.475 thick and centred 0.45 out, so it
    // reaches 0.69, just past the core's 0.65; the turned core's edges reach about 0.87 along x
    // and z.
    const Vec3 flat = Vec3(side) - axis * (side * 0.5f);
    boxes.AddBox(axis * off, flat, color);
    boxes.AddBox(-axis * off, flat, color);
  }
  BoxPart turned;
  turned.size = Vec3(core * 0.95f);
  turned.rotation = glm::angleAxis(glm::radians(45.f), kVecUp);
  turned.color = color;
  boxes.AddBox(turned);
  return boxes.Build("BallOfBoxes");
}

MeshPtr RingOfBoxes(float radius, int count, float thickness, Color color) {
  BoxMeshBuilder boxes;
  // Sets the angle between neighbours, so count must be above zero. Radius 1 with 28 boxes gives a
  // chord of 0.224, or 0.257 with the overlap.
  const float step = 360.f / static_cast<float>(count);
  // Each box spans its arc with a little overlap so the ring reads as one band.
  const float length = 2.f * radius * std::sin(glm::radians(step * 0.5f)) * 1.15f;
  for (int i = 0; i < count; ++i) {
    const float a = glm::radians(step * static_cast<float>(i));
    BoxPart part;
    part.center = Vec3(std::sin(a), 0.f, std::cos(a)) * radius;
    part.size = Vec3(length, thickness * 0.3f, thickness);
    part.rotation = glm::angleAxis(a, kVecUp);  // long side along the circle
    part.color = color;
    boxes.AddBox(part);
  }
  return boxes.Build("RingOfBoxes");
}

GlowFade& AddGlow(GameObject& go, MeshPtr shape, BlendMode blend, float duration, float startScale,
                  float endScale, Color from, Color to) {
  auto mat = MakeMaterial(kWhite, blend);
  mat->unlit = true;
  mat->name = "Glow";
  // The renderer gets a copy of the shape pointer because the glow needs it too; it is moved from
  // at its last use below.
  auto& mr = go.AddComponent<MeshRenderer>(shape, std::move(mat));
  mr.castShadows = false;
  auto& glow = go.AddComponent<GlowFade>();
  glow.meshRenderer = &mr;
  glow.shape = std::move(shape);
  glow.duration = duration;
  glow.startScale = startScale;
  glow.endScale = endScale;
  glow.startColor = from;
  glow.endColor = to;
  return glow;
}

DebrisBoxes& AddDebris(GameObject& go, int count, Color a, Color b, float lifetime) {
  // The renderer starts without a mesh and is handed to the DebrisBoxes component.
  auto& mr = go.AddComponent<MeshRenderer>(nullptr, MakeMaterial(kWhite));
  mr.castShadows = false;
  auto& debris = go.AddComponent<DebrisBoxes>();
  debris.meshRenderer = &mr;
  debris.count = count;
  debris.colorA = a;
  debris.colorB = b;
  debris.lifetime = lifetime;
  return debris;
}

// The caller must choose seconds to outlast the longest piece it adds, start delay included, or
// that piece is cut short.
GameObject& NewEffect(World& world, const char* name, float seconds) {
  GameObject& go = world.CreateTemplate(name);
  go.SetActive(false);
  go.AddComponent<DestroyDelayCS>().delay = seconds;
  return go;
}

}  // namespace pursuit::content::effects
