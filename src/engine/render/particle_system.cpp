#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace pursuit {

ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Cloneable(other),
      duration(other.duration),
      loop(other.loop),
      playOnAwake(other.playOnAwake),
      startLifetime(other.startLifetime),
      startSpeed(other.startSpeed),
      startSize(other.startSize),
      startColor(other.startColor),
      gravityModifier(other.gravityModifier),
      simulationSpace(other.simulationSpace),
      simulationSpeed(other.simulationSpeed),
      useUnscaledTime(other.useUnscaledTime),
      maxParticles(other.maxParticles),
      randomSeed(other.randomSeed),
      emissionEnabled(other.emissionEnabled),
      rateOverTime(other.rateOverTime),
      bursts(other.bursts),
      shape(other.shape),
      shapeAngle(other.shapeAngle),
      shapeRadius(other.shapeRadius),
      colorOverLifetimeEnabled(other.colorOverLifetimeEnabled),
      colorOverLifetime(other.colorOverLifetime),
      sizeOverLifetimeStart(other.sizeOverLifetimeStart),
      sizeOverLifetimeEnd(other.sizeOverLifetimeEnd) {
  // Room for every particle now, while the world is making objects anyway: a
  // pooled copy's first burst in the middle of a chase then allocates nothing.
  particles_.reserve(static_cast<size_t>(std::clamp(maxParticles, 0, kParticleCap)));
}
// A copy starts idle with no particles and seeds its own generator when it wakes.

void ParticleSystem::RendererEnabled() {
  if (playOnAwake) {
    Clear();
    playing_ = false;
    Play();
  }
}

void ParticleSystem::EnsureSeeded() {
  if (seeded_) return;
  seeded_ = true;
  uint64_t seed = randomSeed;
  if (seed == 0) seed = world().random().NextU32();
  rng_.Seed(seed == 0 ? 1 : seed);
}

void ParticleSystem::Play() {
  EnsureSeeded();
  if (playing_ && emitting_) return;
  playing_ = true;
  emitting_ = true;
  time_ = 0.f;
  emitAccumulator_ = 0.f;
  nextBurst_ = 0;
  // Bursts in time order (insertion sort: a pooled effect replays often, and
  // std::stable_sort would allocate each time).
  for (size_t i = 1; i < bursts.size(); ++i) {
    for (size_t j = i; j > 0 && bursts[j].time < bursts[j - 1].time; --j) {
      std::swap(bursts[j], bursts[j - 1]);
    }
  }
}

void ParticleSystem::Stop(bool clear) {
  emitting_ = false;
  if (clear) Clear();
  if (particles_.empty()) playing_ = false;
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
  EnsureSeeded();
  for (int i = 0; i < count; ++i) EmitOne();
  if (!particles_.empty()) playing_ = true;
}

void ParticleSystem::EmitOne() {
  const int cap = std::clamp(maxParticles, 0, kParticleCap);
  if (static_cast<int>(particles_.size()) >= cap) return;
  if (particles_.capacity() < static_cast<size_t>(cap))
    particles_.reserve(static_cast<size_t>(cap));
  Vec3 pos{0.f}, dir{0.f, 1.f, 0.f};
  if (shape == EmitShape::Sphere) {
    pos = rng_.InsideUnitSphere() * shapeRadius;
    dir = rng_.OnUnitSphere();
  } else {
    // A direction within the cone's half angle around +y, from a disc of shapeRadius.
    const Vec2 disc = rng_.InsideUnitCircle();
    pos = Vec3(disc.x, 0.f, disc.y) * shapeRadius;
    const float spread = std::tan(glm::radians(std::clamp(shapeAngle, 0.f, 89.f)));
    dir = glm::normalize(Vec3(disc.x * spread, 1.f, disc.y * spread));
  }
  Particle p;
  p.lifetime = std::max(1e-3f, startLifetime.Pick(rng_));
  p.size = startSize.Pick(rng_);
  p.color = startColor.Pick(rng_);
  p.velocity = dir * startSpeed.Pick(rng_);
  p.position = pos;
  if (simulationSpace == SimulationSpace::World) {
    p.position = transform().TransformPoint(pos);
    p.velocity = transform().TransformDirection(p.velocity);
  }
  particles_.push_back(p);
}

void ParticleSystem::RunBursts(float to) {
  // Bursts are sorted; every one not yet fired whose time has come goes now.
  while (nextBurst_ < bursts.size() && bursts[nextBurst_].time < to) {
    for (int i = 0; i < bursts[nextBurst_].count; ++i) EmitOne();
    ++nextBurst_;
  }
}

void ParticleSystem::Simulate(float seconds) { Step(seconds * simulationSpeed); }

void ParticleSystem::Step(float dt) {
  if (dt <= 0.f) return;
  EnsureSeeded();
  // Age and move the live particles first, so new ones start at their birth place.
  Vec3 gravity{0.f, -9.81f * gravityModifier, 0.f};
  if (simulationSpace == SimulationSpace::Local) {
    gravity = transform().InverseTransformDirection(gravity);
  }
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    ++i;
  }
  if (playing_ && emitting_) {
    float from = time_;
    float to = time_ + dt;
    const float cycle = std::max(duration, 1e-3f);
    while (true) {
      const float end = std::min(to, cycle);
      RunBursts(end);
      if (emissionEnabled) {
        emitAccumulator_ += rateOverTime * (end - from);
        while (emitAccumulator_ >= 1.f) {
          EmitOne();
          emitAccumulator_ -= 1.f;
        }
      }
      if (to < cycle) {
        time_ = to;
        break;
      }
      if (!loop) {
        time_ = cycle;
        emitting_ = false;
        break;
      }
      // A new cycle: bursts come round again.
      to -= cycle;
      from = 0.f;
      nextBurst_ = 0;
    }
  }
  if (!emitting_ && particles_.empty()) playing_ = false;
  // World box of the live particles for culling.
  if (!particles_.empty()) {
    const Mat4 m =
        simulationSpace == SimulationSpace::Local ? transform().localToWorld() : Mat4(1.f);
    float maxSize = 0.f;
    Vec3 first = Vec3(m * Vec4(particles_[0].position, 1.f));
    bounds_ = {first, first};
    for (const Particle& p : particles_) {
      bounds_.Encapsulate(Vec3(m * Vec4(p.position, 1.f)));
      maxSize = std::max(maxSize, std::abs(p.size));
    }
    bounds_.Expand(maxSize * std::max(sizeOverLifetimeStart, sizeOverLifetimeEnd) * 0.5f);
  }
}

Color ParticleSystem::ParticleColor(const Particle& p) const {
  if (!colorOverLifetimeEnabled) return p.color;
  return p.color * colorOverLifetime.Evaluate(p.age / p.lifetime);
}

float ParticleSystem::ParticleSize(const Particle& p) const {
  const float t = p.age / p.lifetime;
  return p.size * (sizeOverLifetimeStart + (sizeOverLifetimeEnd - sizeOverLifetimeStart) * t);
}

bool ParticleSystem::WorldBounds(Bounds& out) const {
  if (particles_.empty()) return false;
  out = bounds_;
  return true;
}

}  // namespace pursuit
