/*
 * Builds the parts that skid marks need: a pooler with its mark material, a smoke emitter kept
 * inactive, and the two rear markers of a car. The pooler and the smoke have no parent, while the
 * markers are children of the car and move with it.
 */
#include "content/cast/skid_marks.h"

#include "content/effects/effect_parts.h"
#include "engine/core/world.h"
#include "engine/render/particle_system.h"
#include "vehicles/skid_pooler.h"
#include "vehicles/skidmarker_cs.h"

namespace pursuit::content {

GameObject& MakeSkidPooler(World& world) {
  GameObject& go = world.CreateObject("SkidPooler");
  // Inactive while the component is added, so the pooler goes active with skidMat already in
  // place.
  go.SetActive(false);
  auto& pooler = go.AddComponent<SkidPooler>();
  // Dark rubber, half see-through so the ground shows under a long drift.
  pooler.skidMat = MakeMaterial({0.06f, 0.06f, 0.07f, 0.55f}, BlendMode::Transparent);
  pooler.skidMat->name = "Skidmark";
  go.SetActive(true);
  return go;
}

GameObject& MakeSkidSmoke(World& world) {
  // A scene object kept switched off (it goes with the scene, as the wheels do).
  GameObject& go = world.CreateObject("SkidSmoke");
  go.SetActive(false);
  auto& ps = go.AddComponent<ParticleSystem>();
  ps.loop = true;
  ps.playOnAwake = true;
  ps.duration = 1.f;
  // The system may play from the start, yet it puffs nothing until emission is switched on.
  ps.emissionEnabled = false;
  ps.rateOverTime = 14.f;
  ps.startLifetime = {0.5f, 0.9f};
  ps.startSpeed = {0.4f, 1.2f};
  ps.startSize = {0.6f, 1.1f};
  ps.startColor = Color{0.85f, 0.85f, 0.85f, 1.f};
  ps.gravityModifier = -0.05f;
  ps.shape = EmitShape::Sphere;
  ps.shapeRadius = 0.3f;
  ps.simulationSpace = SimulationSpace::World;
  // At 14 puffs a second living up to 0.9 s, about 13 are alive together, so 16 leaves a little
  // room.
  ps.maxParticles = 16;
  ps.sizeOverLifetimeStart = 0.6f;
  ps.sizeOverLifetimeEnd = 1.8f;
  ps.colorOverLifetimeEnabled = true;
  ps.colorOverLifetime.SetKeys({{kWhite, 0.f}, {kWhite, 1.f}}, {{0.5f, 0.f}, {0.f, 1.f}});
  auto mat = MakeMaterial(kWhite, BlendMode::Transparent);
  mat->unlit = true;
  mat->name = "Tyre smoke";
  ps.SetMaterial(std::move(mat));
  return go;
}

void AddRearSkidmarkers(World& world, GameObject& car, float halfWidth, float rearZ) {
  for (float side : {-1.f, 1.f}) {
    GameObject& wheel = world.CreateObject(side < 0.f ? "SkidRL" : "SkidRR", &car);
    // halfWidth counts from the centre line: 0.9 puts the markers at x -0.9 and +0.9.
    wheel.transform.SetLocalPosition({side * halfWidth, 0.f, rearZ});
    wheel.AddComponent<SkidmarkerCS>();
  }
}

}  // namespace pursuit::content
