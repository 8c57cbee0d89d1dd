// Particle emission over game time: rates, bursts, lifetimes, the cap, stopping,
// and the same particles for the same seed.
#include "engine/render/particle_system.h"

#include <gtest/gtest.h>

#include "render_fixture.h"

namespace pursuit {
namespace {

class ParticleTest : public testing::RenderFixture {
 protected:
  ParticleSystem& Make(float rate, float lifetime) {
    GameObject& go = world.CreateObject("fx");
    auto& ps = go.AddComponent<ParticleSystem>();
    ps.rateOverTime = rate;
    ps.startLifetime = lifetime;
    ps.startSpeed = 1.f;
    ps.duration = 10.f;
    return ps;
  }
  // Whole frames of 0.02 s keep emission counts exact.
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) world.Frame(0.02);
  }
};

TEST_F(ParticleTest, RateOverTimeEmitsThatManyPerSecondUntilTheyExpire) {
  ParticleSystem& ps = Make(10.f, 0.55f);
  EXPECT_TRUE(ps.isPlaying());  // plays on awake
  Run(25);                      // 0.5 s: five emitted, none old enough to die
  EXPECT_EQ(ps.particleCount(), 5);
  Run(75);  // at 2 s: only those younger than 0.55 s remain
  EXPECT_GE(ps.particleCount(), 5);
  EXPECT_LE(ps.particleCount(), 6);
  for (const Particle& p : ps.particles()) EXPECT_LT(p.age, 0.55f);
}

TEST_F(ParticleTest, BurstsFireOncePerCycleAndALoopRestartsThem) {
  ParticleSystem& ps = Make(0.f, 10.f);
  ps.duration = 1.f;
  ps.bursts = {{0.5f, 7}, {0.f, 3}};
  ps.Stop(true);
  ps.Play();
  Run(1);
  EXPECT_EQ(ps.particleCount(), 3);
  Run(25);  // past 0.5 s
  EXPECT_EQ(ps.particleCount(), 10);
  Run(25);  // past 1 s: a new cycle bursts 3 more
  EXPECT_EQ(ps.particleCount(), 13);
  ps.loop = false;
  Run(100);
  EXPECT_EQ(ps.particleCount(), 20);  // the rest of this cycle, then no more
  EXPECT_FALSE(ps.isEmitting());
}

TEST_F(ParticleTest, StopLetsTheLiveOnesRunOutAndThenIsNoLongerPlaying) {
  ParticleSystem& ps = Make(50.f, 0.3f);
  Run(10);
  ASSERT_GT(ps.particleCount(), 0);
  ps.Stop();
  EXPECT_TRUE(ps.isPlaying());
  EXPECT_FALSE(ps.isEmitting());
  Run(20);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.isPlaying());
  ps.Play();
  Run(5);
  EXPECT_GT(ps.particleCount(), 0);
  ps.Stop(true);
  EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ParticleTest, NeverMoreThanMaxParticles) {
  ParticleSystem& ps = Make(10000.f, 5.f);
  ps.maxParticles = 40;
  Run(10);
  EXPECT_EQ(ps.particleCount(), 40);
  ps.Emit(10);
  EXPECT_EQ(ps.particleCount(), 40);
}

TEST_F(ParticleTest, AStoppedClockFreezesThemButSimulateStillAdvances) {
  ParticleSystem& ps = Make(10.f, 1.f);
  Run(10);
  const int n = ps.particleCount();
  world.time().SetTimeScale(0.f);
  Run(50);
  EXPECT_EQ(ps.particleCount(), n);
  ps.Simulate(0.5f);  // as a paused menu does with real time
  EXPECT_EQ(ps.particleCount(), n + 5);
}

TEST_F(ParticleTest, GravityAndLifetimeCurvesShapeEachParticle) {
  ParticleSystem& ps = Make(0.f, 2.f);
  ps.startSpeed = 0.f;
  ps.gravityModifier = 1.f;
  ps.simulationSpace = SimulationSpace::World;
  ps.colorOverLifetimeEnabled = true;
  ps.colorOverLifetime = Gradient({1.f, 1.f, 1.f, 1.f}, {1.f, 0.f, 0.f, 0.f});
  ps.sizeOverLifetimeEnd = 0.f;
  ps.Emit(1);
  ps.Simulate(1.f);
  ASSERT_EQ(ps.particleCount(), 1);
  const Particle& p = ps.particles()[0];
  EXPECT_NEAR(p.velocity.y, -9.81f, 1e-4f);
  EXPECT_NEAR(ps.ParticleColor(p).a, 0.5f, 1e-4f);
  EXPECT_NEAR(ps.ParticleColor(p).g, 0.5f, 1e-4f);
  EXPECT_NEAR(ps.ParticleSize(p), 0.5f, 1e-4f);
}

TEST_F(ParticleTest, TheSameSeedGivesTheSameParticles) {
  auto run = [](uint64_t seed) {
    World w(seed);
    w.AddSystem<RenderSystem>(w);
    GameObject& go = w.CreateObject("fx");
    auto& ps = go.AddComponent<ParticleSystem>();
    ps.startSpeed = FloatRange(1.f, 4.f);
    ps.shape = EmitShape::Sphere;
    for (int i = 0; i < 30; ++i) w.Frame(0.02);
    std::vector<Vec3> out;
    for (const Particle& p : ps.particles()) out.push_back(p.position);
    return out;
  };
  const auto a = run(7), b = run(7), c = run(8);
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

TEST_F(ParticleTest, ParticlesAreDrawnAsOneQuadEachFacingTheCamera) {
  ParticleSystem& ps = Make(0.f, 5.f);
  ps.startSpeed = 0.f;
  ps.shapeRadius = 0.f;
  ps.Emit(3);
  Frame();
  const RenderFrame& f = render.frame();
  ASSERT_EQ(f.dynamicRanges.size(), 1u);
  EXPECT_EQ(f.dynamicRanges[0].indexCount, 18u);
  // Seen from above, a quad is flat in y and one unit wide in x and z.
  Bounds b{f.dynamicVertices[0].position, f.dynamicVertices[0].position};
  for (int i = 0; i < 4; ++i) b.Encapsulate(f.dynamicVertices[static_cast<size_t>(i)].position);
  EXPECT_NEAR(b.size().y, 0.f, 1e-5f);
  EXPECT_NEAR(b.size().x, 1.f, 1e-5f);
  EXPECT_NEAR(b.size().z, 1.f, 1e-5f);
}

}  // namespace
}  // namespace pursuit
