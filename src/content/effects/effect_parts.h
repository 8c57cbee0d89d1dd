#pragma once
// Building blocks of the pooled effect templates: the emitters, glows and
// debris every blast is made of, and the shapes they draw.
#include <vector>

#include "engine/render/color.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/particle_system.h"

namespace pursuit {
class GameObject;
class World;
class GlowFade;
class DebrisBoxes;
namespace content::effects {

// One burst of particles: `count` at once, flying out at `speed` and living
// `life` seconds; colour and size change over the life.
struct Burst {
  int count = 20;
  FloatRange speed{3.f, 8.f};
  FloatRange life{0.4f, 0.8f};
  FloatRange size{1.f, 2.f};
  ColorRange color{kWhite};
  std::vector<GradientColorKey> colorKeys;
  std::vector<GradientAlphaKey> alphaKeys;
  float sizeStart = 1.f, sizeEnd = 1.f;
  float gravity = 0.f;
  EmitShape shape = EmitShape::Sphere;
  float radius = 0.5f;
  float coneAngle = 25.f;
  BlendMode blend = BlendMode::Additive;
  // Above zero: a steady stream of this many a second instead of one burst.
  float rate = 0.f;
  float duration = 0.1f;  // how long the stream (or the burst cycle) runs
  float startDelay = 0.f;
};

// A particle system on `go` set up from `b`, restarted on each reuse.
ParticleSystem& AddBurst(GameObject& go, const Burst& b);

// A rough ball of boxes of `radius` (a cube core with a box on each side).
MeshPtr BallOfBoxes(float radius, Color color = kWhite);

// A flat ring of `count` boxes lying on the ground around the origin.
MeshPtr RingOfBoxes(float radius, int count, float thickness, Color color = kWhite);

// A glow on `go` drawing `shape` that grows and fades, with a mesh renderer of its own.
GlowFade& AddGlow(GameObject& go, MeshPtr shape, BlendMode blend, float duration,
                  float startScale, float endScale, Color from, Color to);

// Debris boxes on `go`, which gets the mesh renderer they draw through.
DebrisBoxes& AddDebris(GameObject& go, int count, Color a, Color b, float lifetime);

// The three pieces every template has: an inactive root made a template, the
// end of its life after `seconds`, nothing else.
GameObject& NewEffect(World& world, const char* name, float seconds);

}  // namespace content::effects
}  // namespace pursuit
