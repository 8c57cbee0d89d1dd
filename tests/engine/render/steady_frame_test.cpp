// Once a scene has run for a while, drawing it makes no heap allocations: the
// frame's arrays, trails and particle pools are all reused.
#include <gtest/gtest.h>

#include <cmath>

#include "allocation_counter.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/trail_renderer.h"
#include "render_fixture.h"

namespace pursuit {
namespace {

// Fills the view with boxes, a moving car that leaves a trail and smoke, a laser line and a UI
// quad, then counts heap allocations while it runs. One step moves the car and draws a frame, and
// both the warm-up and the counted frames go through it, so the counted part asks for nothing new.
class SteadyFrameTest : public testing::RenderFixture {};

TEST_F(SteadyFrameTest, ABusySceneDrawsWithoutAllocating) {
  MaterialPtr glass = MakeMaterial({1.f, 1.f, 1.f, 0.5f}, BlendMode::Transparent);
  // Every i divisible by 3 gets glass, 67 boxes of the 200, which is why more than 60 transparent
  // entries are expected at the end.
  for (int i = 0; i < 200; ++i) {
    AddBox("box", {static_cast<float>(i % 20) - 10.f, 0.5f, static_cast<float>(i / 20) - 5.f},
           nullptr, i % 3 ? red : glass);
  }
  GameObject& car = world.CreateObject("car");
  auto& trail = car.AddComponent<TrailRenderer>();
  trail.time = 0.5f;
  auto& smoke = car.AddComponent<ParticleSystem>();
  // 200 particles a second living 0.5 s settle at about 100, below the cap of 200.
  smoke.rateOverTime = 200.f;
  smoke.startLifetime = 0.5f;
  smoke.maxParticles = 200;
  GameObject& laser = world.CreateObject("laser");
  laser.AddComponent<LineRenderer>().SetPositions(
      {{-5.f, 1.f, 0.f}, {0.f, 1.f, 3.f}, {5.f, 1.f, 0.f}});
  UiDrawList ui;
  ui.vertices.resize(4);
  ui.indices = {0, 1, 2, 0, 2, 3};
  ui.batches.push_back({0, 0, 6});
  render.SetUiDrawList(&ui);

  float angle = 0.f;
  auto step = [&] {
    angle += 0.05f;
    car.transform.SetPosition({std::sin(angle) * 8.f, 0.5f, std::cos(angle) * 4.f});
    Frame();
  };
  // 120 frames are two seconds, four times the trail time and the smoke lifetime, so old points
  // and particles are already being dropped as new ones come.
  for (int i = 0; i < 120; ++i) step();
  // Without these two checks an empty trail or idle smoke would pass the count for the wrong
  // reason.
  ASSERT_GT(smoke.particleCount(), 50);
  ASSERT_GT(trail.positionCount(), 10);
  testing::StartCountingAllocations();
  for (int i = 0; i < 60; ++i) step();
  EXPECT_EQ(testing::StopCountingAllocations(), 0u);
  EXPECT_GT(render.frame().transparent.size(), 60u);
}

}  // namespace
}  // namespace pursuit
