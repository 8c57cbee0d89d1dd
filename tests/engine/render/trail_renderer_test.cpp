// Trails behind moving objects: points spaced by distance, trimmed by age in game
// time, and drawn as a ribbon from the object back along its path.
#include "engine/render/trail_renderer.h"

#include <gtest/gtest.h>

#include "engine/render/line_renderer.h"
#include "render_fixture.h"

namespace pursuit {
namespace {

class TrailTest : public testing::RenderFixture {
 protected:
  TrailRenderer& Make(float time) {
    GameObject& go = world.CreateObject("car");
    auto& t = go.AddComponent<TrailRenderer>();
    t.time = time;
    t.minVertexDistance = 0.1f;
    return t;
  }
};

TEST_F(TrailTest, PointsOlderThanTheTrailTimeDropOff) {
  TrailRenderer& t = Make(0.5f);
  for (int i = 0; i < 100; ++i) {
    t.transform().Translate({0.2f, 0.f, 0.f});
    world.Frame(0.02);
  }
  const double now = world.time().time();
  ASSERT_FALSE(t.points().empty());
  for (const TrailPoint& p : t.points()) EXPECT_LE(now - p.time, 0.5 + 1e-9);
  // One point per frame for the last half second.
  EXPECT_NEAR(t.positionCount(), 26, 1);
  // Oldest first.
  EXPECT_LT(t.points().front().position.x, t.points().back().position.x);
}

TEST_F(TrailTest, AnObjectStandingStillAddsNoPointsAndItsTrailFades) {
  TrailRenderer& t = Make(0.3f);
  for (int i = 0; i < 10; ++i) {
    t.transform().Translate({0.f, 0.f, 0.5f});
    world.Frame(0.02);
  }
  const int moving = t.positionCount();
  EXPECT_EQ(moving, 10);
  world.Frame(0.02);
  EXPECT_EQ(t.positionCount(), moving);  // no new point without moving
  for (int i = 0; i < 20; ++i) world.Frame(0.02);
  EXPECT_EQ(t.positionCount(), 0);
  EXPECT_TRUE(render.frame().dynamicRanges.empty());
}

TEST_F(TrailTest, NotEmittingAddsNothingAndTheCapHoldsOnALongTrail) {
  TrailRenderer& t = Make(100.f);
  t.emitting = false;
  t.transform().Translate({5.f, 0.f, 0.f});
  world.Frame(0.02);
  EXPECT_EQ(t.positionCount(), 0);
  t.emitting = true;
  for (int i = 0; i < 400; ++i) {
    t.transform().Translate({0.f, 0.f, (i % 2) ? 1.f : -1.f});
    world.Frame(0.02);
  }
  EXPECT_EQ(t.positionCount(), static_cast<int>(TrailRenderer::kMaxPoints));
}

TEST_F(TrailTest, TheRibbonNarrowsAndFadesFromHeadToTail) {
  TrailRenderer& t = Make(10.f);
  t.startWidth = 1.f;
  t.endWidth = 0.f;
  t.colorGradient = Gradient({1, 1, 1, 1}, {1, 1, 1, 0});
  for (int i = 0; i < 5; ++i) {
    t.transform().Translate({1.f, 0.f, 0.f});
    world.Frame(0.02);
  }
  // Points at x = 1 .. 5; the head at 5 is the newest point, so the ribbon runs
  // 5, 4, 3, 2, 1: four segments.
  const RenderFrame& f = render.frame();
  ASSERT_EQ(f.dynamicRanges.size(), 1u);
  EXPECT_EQ(f.dynamicRanges[0].indexCount, 4u * 6u);
  const auto& v = f.dynamicVertices;
  EXPECT_NEAR(glm::distance(v[0].position, v[1].position), 1.f, 1e-5f);   // full width at the head
  EXPECT_NEAR(glm::distance(v[4].position, v[5].position), 0.5f, 1e-5f);  // half way
  EXPECT_NEAR(glm::distance(v[8].position, v[9].position), 0.f, 1e-5f);   // none at the tail
  EXPECT_NEAR(v[8].position.x, 1.f, 1e-5f);
  EXPECT_EQ(v[0].rgba >> 24, 255u);
  EXPECT_EQ(v[8].rgba >> 24, 0u);
  // Seen from above the ribbon spreads across z, across the direction of travel.
  EXPECT_NEAR(std::abs(v[0].position.z - v[1].position.z), 1.f, 1e-5f);
}

TEST_F(TrailTest, LinePointsOutsideItsCountAreIgnored) {
  GameObject& go = world.CreateObject("laser");
  auto& line = go.AddComponent<LineRenderer>();
  line.SetPositionCount(2);
  line.SetPosition(0, {1.f, 0.f, 0.f});
  line.SetPosition(5, {9.f, 9.f, 9.f});
  line.SetPosition(-1, {9.f, 9.f, 9.f});
  EXPECT_EQ(line.positionCount(), 2);
  EXPECT_EQ(line.GetPosition(0), Vec3(1.f, 0.f, 0.f));
  EXPECT_EQ(line.GetPosition(1), Vec3(0.f));
  line.SetPositionCount(-4);
  EXPECT_EQ(line.positionCount(), 0);
  line.SetPositionCount(1 << 20);
  EXPECT_EQ(line.positionCount(), LineRenderer::kMaxPositions);
}

}  // namespace
}  // namespace pursuit
