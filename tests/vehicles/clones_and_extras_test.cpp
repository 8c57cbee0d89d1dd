// The clone powerup's formation and its ramming, the glue puddle, the layer
// switch of godmode and amok, the trail's colour pulse and position following.
#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "support/run_state_access.h"
#include "vehicle_fixture.h"
#include "vehicles/car_extras.h"
#include "vehicles/player_clone.h"
#include "vehicles/trace_position.h"
#include "world/collision_layers.h"

namespace pursuit::testing {
namespace {

class ClonesTest : public VehicleFixture {
 protected:
  // Every fixture test starts five frames into a run with the player clone already made, which the
  // clone components are built on; the assertion stops a test that would lack it.
  void SetUp() override {
    StartRun();
    Frames(5);
    gm()->createPlayerClone();
    ASSERT_NE(gm()->getPlayerClone(), nullptr);
  }
  // A car-sized box on a chosen layer. It has a collider but no rigidbody, and the box spans 0.1
  // to 1.5 in height, so it does not touch the ground at y = 0.
  GameObject& Obstacle(Vec3 at, int layer) {
    GameObject& go = world.CreateObject("Obstacle");
    go.SetLayer(layer);
    go.transform.SetPosition(at);
    auto& box = go.AddComponent<BoxCollider>();
    box.center = {0.f, 0.8f, 0.f};
    box.size = {1.8f, 1.4f, 3.8f};
    return go;
  }
  std::vector<PlayerClone*> Clones() { return world.FindObjectsOfType<PlayerClone>(); }
};

// Each place is the target plus multiples of the offset along its forward and right axes. For
// place 1 that is 10 + 8 = 18 to the right and 20 + 8 x 0.5 = 24 ahead; for place 4 it is 0.7 x 8
// = 5.6 both ways. Height is not compared.
TEST(ClonePlaces, TheTenPlacesRoundATargetFacingNorth) {
  const Vec3 t{10.f, 0.f, 20.f}, f{0.f, 0.f, 1.f}, r{1.f, 0.f, 0.f};
  const float o = 8.f, m = 0.5f;
  const Vec3 expected[] = {
      {10.f, 0.f, 12.f},    // 0: behind
      {18.f, 0.f, 24.f},    // 1: right and a little ahead
      {14.f, 0.f, 12.f},    // 2
      {2.f, 0.f, 20.f},     // 3: left
      {15.6f, 0.f, 25.6f},  // 4
      {12.8f, 0.f, 14.4f},  // 5
      {4.4f, 0.f, 14.4f},   // 6
      {7.2f, 0.f, 17.6f},   // 7
      {4.4f, 0.f, 31.2f},   // 8
      {-1.2f, 0.f, 14.4f},  // 9
  };
  for (int id = 0; id < PlayerClone::kPlaces; ++id) {
    const Vec3 p = PlayerClone::Place(id, t, f, r, o, m);
    EXPECT_NEAR(p.x, expected[id].x, 1e-4f) << id;
    EXPECT_NEAR(p.z, expected[id].z, 1e-4f) << id;
  }
}

// The clones appear over several frames: at most two after the first, all ten within 0.6 s more.
TEST_F(ClonesTest, TheMakerPlacesTenClonesOneAfterAnotherThenGoes) {
  GameObject& maker = world.CreateObject("CloneMaker");
  maker.AddComponent<MakeCloneCar>();
  Frame();
  EXPECT_LE(Clones().size(), 2u) << "not all at once";
  Frames(30);
  const auto clones = Clones();
  ASSERT_EQ(clones.size(), 10u);
  // Sorting makes the check independent of the order in which the world finds the clones. Ten
  // sorted ids equal to 0 to 9 mean that no place is missing or taken twice.
  std::vector<int> ids;
  for (const PlayerClone* c : clones) ids.push_back(c->placementId);
  std::sort(ids.begin(), ids.end());
  for (int i = 0; i < 10; ++i) EXPECT_EQ(ids[static_cast<size_t>(i)], i);
  EXPECT_EQ(world.Find("CloneMaker"), nullptr) << "the maker removed itself";
  // The eleventh call makes nothing.
  GameObject& again = world.CreateObject("Again");
  auto& more = again.AddComponent<MakeCloneCar>();
  // With spawning by itself switched off and the counter already at ten, the direct call below is
  // the only attempt, and it must return null.
  more.autoSpawn = false;
  more.n = 10;
  EXPECT_EQ(more.DoClone(), nullptr);
}

TEST_F(ClonesTest, AClonesRamTakesThePursuerAndItselfWithoutAWreck) {
  GameObject& maker = world.CreateObject("CloneMaker");
  auto& make = maker.AddComponent<MakeCloneCar>();
  // Keeps the formation to the single clone made by hand, so no other clone can do the ramming.
  make.autoSpawn = false;
  GameObject* clone = make.DoClone();
  ASSERT_NE(clone, nullptr);
  Frame();
  const int wrecks = gm()->getCarCrashCount();
  // The first obstacle stands right on the clone and must go together with it. The second, 40
  // units to the side, shows that only the pursuer that was touched is taken.
  GameObject& cop = Obstacle(clone->transform.position(), kPursuerLayer);
  GameObject& far = Obstacle(clone->transform.position() + Vec3(40.f, 0.f, 0.f), kPursuerLayer);
  Frames(2);
  EXPECT_FALSE(cop.activeSelf());
  EXPECT_FALSE(clone->activeSelf());
  EXPECT_TRUE(far.activeSelf());
  // A ram must not count as a wreck, so the run's total stays where it was before.
  EXPECT_EQ(gm()->getCarCrashCount(), wrecks);
}

TEST_F(ClonesTest, ClonesKeepFormationAsTheCarDrives) {
  GameObject& maker = world.CreateObject("CloneMaker");
  auto& make = maker.AddComponent<MakeCloneCar>();
  make.autoSpawn = false;
  GameObject* clone = make.DoClone();
  ASSERT_NE(clone, nullptr);
  Frames(150);  // three seconds of driving forward
  const PlayerClone* c = clone->GetComponent<PlayerClone>();
  ASSERT_TRUE(clone->activeSelf());
  // Height is multiplied away, so only the distance over the ground counts. The clone may trail
  // its wanted place, but by less than one offset.
  EXPECT_LT(
      glm::distance(clone->transform.position() * Vec3(1, 0, 1), c->wantedPos * Vec3(1, 0, 1)),
      c->offset)
      << "it keeps up with its place";
}

TEST_F(ClonesTest, GhostLayerFollowsGodmodeAndAmok) {
  GameObject& go = Obstacle({50.f, 0.f, 50.f}, kPursuerLayer);
  go.AddComponent<GhostLayer>();
  Frame();
  // The cases share one object and run in this order: the third proves that the layer goes back
  // once the item is no longer active, and the fourth that an active item of another kind does not
  // switch it.
  const struct {
    int item;
    bool active;
    int layer;
  } cases[] = {{GhostLayer::kGodmodeItem, true, kGhostLayer},
               {GhostLayer::kAmokItem, true, kGhostLayer},
               {GhostLayer::kAmokItem, false, kPursuerLayer},
               {3, true, kPursuerLayer}};
  for (const auto& c : cases) {
    EditRun(*gm()).currentActiveItem = c.item;
    EditRun(*gm()).itemActive = c.active;
    EditRun(*gm()).durationLeft = EditRun(*gm()).durationMax = 10.f;
    Frame();
    EXPECT_EQ(go.layer(), c.layer) << c.item << " " << c.active;
  }
}

TEST_F(ClonesTest, TracePositionFollowsItsTargetAndGoesWithIt) {
  GameObject& target = world.CreateObject("Target");
  GameObject& follower = world.CreateObject("Follower");
  follower.AddComponent<TracePosition>().SetTarget(&target);
  target.transform.SetPosition({3.f, 1.f, 4.f});
  Frame();
  EXPECT_EQ(follower.transform.position(), Vec3(3.f, 1.f, 4.f));
  // The follower does not outlive its target: one frame after the target is deactivated, it is
  // inactive too.
  target.SetActive(false);
  Frame();
  EXPECT_FALSE(follower.activeSelf());
}

// Rises from 0 to 1 in the first half second and falls back in the second; 1.5 s gives 1 again, so
// the wave repeats.
TEST(TrailPulse, ATriangleWaveOfOneSecond) {
  const struct {
    float t, k;
  } cases[] = {{0.f, 0.f}, {0.25f, 0.5f}, {0.5f, 1.f}, {0.75f, 0.5f}, {1.f, 0.f}, {1.5f, 1.f}};
  for (const auto& c : cases) EXPECT_NEAR(TrailColorAnim::Pulse(c.t), c.k, 1e-5f) << c.t;
}

}  // namespace
}  // namespace pursuit::testing
