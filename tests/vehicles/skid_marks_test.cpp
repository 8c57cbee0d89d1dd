// Skid marks: a sliding wheel lays joined quads from the scene's pool, a wheel
// that jumps starts a new strip, the pool never grows and a long drift
// allocates nothing, and the marks fade and come back to the pool.
#include <gtest/gtest.h>

#include "allocation_counter.h"
#include "engine/render/mesh_renderer.h"
#include "vehicle_fixture.h"
#include "vehicles/skid_pooler.h"
#include "vehicles/skidmarker_cs.h"

namespace pursuit::testing {
namespace {

class SkidMarksTest : public VehicleFixture {
 protected:
  void SetUp() override {
    StartRun();
    GameObject& go = world.CreateObject("SkidPooler");
    go.SetActive(false);
    pooler = &go.AddComponent<SkidPooler>();
    pooler->pooledAmount = kPool;
    pooler->markLife = 0.5f;
    go.SetActive(true);
    GameObject& wheel = world.CreateObject("Wheel", car());
    wheel.transform.SetLocalPosition({0.8f, 0.f, -1.2f});
    marker = &wheel.AddComponent<SkidmarkerCS>();
    Frame();
  }
  int busy() const { return kPool - pooler->freeMarks(); }
  // The last mark laid: the active one with the newest SkidFade.
  const Mesh* NewestMark() const {
    const Mesh* newest = nullptr;
    float born = -1.f;
    for (const ObjectRef& ref : pooler->pooledSkidmark) {
      const GameObject* go = ref.get();
      if (!go || !go->activeSelf()) continue;
      const auto* fade = go->GetComponent<SkidFade>();
      if (fade && fade->bornAt >= born) {
        born = fade->bornAt;
        newest = go->GetComponent<MeshRenderer>()->mesh.get();
      }
    }
    return newest;
  }

  static constexpr int kPool = 20;
  SkidPooler* pooler = nullptr;
  SkidmarkerCS* marker = nullptr;
};

TEST_F(SkidMarksTest, ASlideLaysJoinedQuadsAndStraightDrivingNone) {
  Frames(60);
  EXPECT_EQ(busy(), 0) << "driving straight leaves no marks";
  EXPECT_FALSE(marker->isSkidding());
  Frames(20, kRight);
  ASSERT_TRUE(marker->isSkidding());
  EXPECT_GT(busy(), 5);
  // Each quad starts where the last one ended.
  const std::array<Vec3, 2> before = marker->lastPos;
  Frame(kRight);
  const Mesh* quad = NewestMark();
  ASSERT_NE(quad, nullptr);
  ASSERT_EQ(quad->positions.size(), 4u);
  EXPECT_EQ(quad->positions[0], before[0]);
  EXPECT_EQ(quad->positions[1], before[1]);
  EXPECT_EQ(quad->positions[3], marker->lastPos[0]);
  EXPECT_EQ(quad->indices.size(), 12u);
}

TEST_F(SkidMarksTest, AWheelThatJumpsStartsANewStrip) {
  Frames(10, kRight);
  ASSERT_TRUE(marker->isSkidding());
  const Vec3 far = car()->transform.position() + Vec3(300.f, 0.f, 0.f);
  car()->transform.SetPosition(far);
  Frame(kRight);
  const Mesh* quad = NewestMark();
  ASSERT_NE(quad, nullptr);
  // No long quad back across the map: every corner is at the new place.
  for (const Vec3& v : quad->positions) EXPECT_LT(glm::distance(v, far), 5.f) << v.x;
}

TEST_F(SkidMarksTest, ALongDriftNeverGrowsThePoolNorAllocates) {
  const size_t objects = world.objectCount();
  Frames(50, kRight);  // settled into the slide, the pool in use
  StartCountingAllocations();
  int mostBusy = 0;
  for (int i = 0; i < 500; ++i) {
    Frame(kRight);
    mostBusy = std::max(mostBusy, busy());
  }
  const size_t allocations = StopCountingAllocations();
  EXPECT_EQ(allocations, 0u);
  EXPECT_EQ(world.objectCount(), objects);
  EXPECT_EQ(static_cast<int>(pooler->pooledSkidmark.size()), kPool);
  EXPECT_LE(mostBusy, kPool);
  EXPECT_GE(mostBusy, kPool - 1) << "a half-second life at 50 frames a second fills 20 marks";
}

TEST_F(SkidMarksTest, MarksFadeAndReturnToThePool) {
  Frames(10, kRight);
  marker->DisableMe();  // no new marks from here on
  Frame();
  GameObject* newest = nullptr;
  float born = -1.f;
  for (const ObjectRef& ref : pooler->pooledSkidmark) {
    GameObject* go = ref.get();
    if (go && go->activeSelf() && go->GetComponent<SkidFade>()->bornAt > born) {
      born = go->GetComponent<SkidFade>()->bornAt;
      newest = go;
    }
  }
  ASSERT_NE(newest, nullptr);
  const float fresh = newest->GetComponent<MeshRenderer>()->material().color.a;
  Frames(15);  // 0.3 s of a 0.5 s life: fading, still there
  ASSERT_TRUE(newest->activeSelf());
  EXPECT_LT(newest->GetComponent<MeshRenderer>()->material().color.a, fresh * 0.9f);
  Frames(15);
  EXPECT_EQ(busy(), 0) << "every mark back after its life";
}

TEST_F(SkidMarksTest, ADisabledWheelLeavesNoMarks) {
  marker->DisableMe();
  Frames(30, kRight);
  EXPECT_EQ(busy(), 0);
  EXPECT_FALSE(marker->isSkidding());
}

}  // namespace
}  // namespace pursuit::testing
