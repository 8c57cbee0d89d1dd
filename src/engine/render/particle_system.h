#pragma once
// Particles: camera-facing squares emitted in bursts and at a rate over time,
// moving in a straight line under gravity, changing colour and size over their
// lifetime. Simulated in game time by the render system after everything moved
// (or by explicit Simulate calls), visible or not, with a generator of its own
// seeded once from the world's when the system first plays: the same run gives the
// same particles, and how many particles fly never shifts the game's random stream.
#include <cstdint>
#include <vector>

#include "engine/core/random.h"
#include "engine/render/gradient.h"
#include "engine/render/renderer.h"

namespace pursuit {

struct FloatRange {
  float min = 0.f, max = 0.f;
  FloatRange(float v = 0.f) : min(v), max(v) {}
  FloatRange(float lo, float hi) : min(lo), max(hi) {}
  float Pick(Random& rng) const { return min == max ? min : rng.Range(min, max); }
};

struct ColorRange {
  Color a = kWhite, b = kWhite;
  ColorRange(Color c = kWhite) : a(c), b(c) {}
  ColorRange(Color lo, Color hi) : a(lo), b(hi) {}
  Color Pick(Random& rng) const { return a == b ? a : Color::Lerp(a, b, rng.Value()); }
};

struct ParticleBurst {
  float time = 0.f;  // seconds into the cycle
  int count = 10;
};

enum class SimulationSpace { Local, World };
// Where particles start and which way they fly: a cone opening along the
// object's up (+y), or any direction from inside a sphere.
enum class EmitShape { Cone, Sphere };

struct Particle {
  Vec3 position{0.f};
  Vec3 velocity{0.f};
  Color color = kWhite;
  float size = 1.f;
  float age = 0.f;
  float lifetime = 1.f;
};

class ParticleSystem : public Cloneable<ParticleSystem, Renderer> {
 public:
  static constexpr int kParticleCap = 20000;

  ParticleSystem() { castShadows = false; }
  ParticleSystem(const ParticleSystem& other);

  // --- main -------------------------------------------------------------------
  float duration = 5.f;  // length of one emission cycle
  bool loop = true;
  bool playOnAwake = true;  // starts afresh whenever it becomes active
  FloatRange startLifetime{5.f};
  FloatRange startSpeed{5.f};
  FloatRange startSize{1.f};
  ColorRange startColor{kWhite};
  float gravityModifier = 0.f;  // times 9.81 units/s^2 downwards
  SimulationSpace simulationSpace = SimulationSpace::Local;
  float simulationSpeed = 1.f;
  bool useUnscaledTime = false;
  int maxParticles = 1000;  // emission beyond this is dropped
  uint32_t randomSeed = 0;  // 0: drawn from the world's generator when first active

  // --- emission ---------------------------------------------------------------
  bool emissionEnabled = true;
  float rateOverTime = 10.f;  // particles per second
  std::vector<ParticleBurst> bursts;

  // --- shape ------------------------------------------------------------------
  EmitShape shape = EmitShape::Cone;
  float shapeAngle = 25.f;  // cone half angle, degrees
  float shapeRadius = 1.f;

  // --- over lifetime ----------------------------------------------------------
  bool colorOverLifetimeEnabled = false;
  Gradient colorOverLifetime;
  float sizeOverLifetimeStart = 1.f;  // size multiplier at birth
  float sizeOverLifetimeEnd = 1.f;    // and at death

  // --- control ----------------------------------------------------------------
  // Starts a new cycle unless already playing.
  void Play();
  // Stops emitting; the live particles run out, or go at once with `clear`.
  void Stop(bool clear = false);
  void Clear();
  // Emits `count` particles now, playing or not.
  void Emit(int count);
  // Advances by `seconds` (scaled by simulationSpeed), e.g. by unscaled time while paused.
  void Simulate(float seconds);

  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return playing_ && emitting_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  float time() const { return time_; }
  // Positions are in world space, or in the object's space with Local simulation.
  const std::vector<Particle>& particles() const { return particles_; }
  Color ParticleColor(const Particle& p) const;
  float ParticleSize(const Particle& p) const;

  bool WorldBounds(Bounds& out) const override;
  RendererKind kind() const override { return RendererKind::Particles; }

 private:
  friend class RenderSystem;
  void RendererEnabled() override;
  void EnsureSeeded();
  void Step(float dt);
  void EmitOne();
  void RunBursts(float to);

  Random rng_;
  bool seeded_ = false;
  bool playing_ = false;
  bool emitting_ = false;
  float time_ = 0.f;
  float emitAccumulator_ = 0.f;
  size_t nextBurst_ = 0;
  std::vector<Particle> particles_;
  Bounds bounds_{};
};

}  // namespace pursuit
