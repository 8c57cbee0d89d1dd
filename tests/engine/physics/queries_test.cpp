// Ray, sphere-cast and overlap queries: what they hit, layer masks and the
// trigger switch.
#include "engine/physics/capsule_collider.h"
#include "engine/physics/mesh_collider.h"
#include "physics_fixture.h"

namespace pursuit::testing {
namespace {

// A row of things along +z: a trigger on layer 13 at z = 5, a prop on layer 12
// at z = 10, a pursuer on layer 10 at z = 15, ground on layer 8 below.
class QueryTest : public PhysicsTest {
 protected:
  void SetUp() override {
    Ground(8);
    zone = &StaticBox("zone", {0.f, 1.f, 5.f}, Vec3(2.f), 13, true);
    prop = &StaticBox("prop", {0.f, 1.f, 10.f}, Vec3(2.f), 12);
    cop = &Box("cop", {0.f, 1.f, 15.f}, Vec3(2.f), 10);
    cop->GetComponent<Rigidbody>()->isKinematic = true;
  }
  GameObject* zone = nullptr;
  GameObject* prop = nullptr;
  GameObject* cop = nullptr;
};

struct RayCase {
  const char* name;
  LayerMask mask;
  QueryTriggers triggers;
  const char* first;  // object hit first, or "" for none
  float distance;
};

void PrintTo(const RayCase& c, std::ostream* os) { *os << c.name; }

class RaycastMaskTest : public QueryTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RaycastMaskTest, FirstHitFollowsMaskAndTriggerSwitch) {
  const RayCase& c = GetParam();
  RaycastHit hit;
  const bool found = physics.Raycast({0.f, 1.f, 0.f}, kVecForward, hit, 100.f, c.mask, c.triggers);
  if (std::string(c.first).empty()) {
    EXPECT_FALSE(found);
    EXPECT_EQ(hit.collider, nullptr);
    return;
  }
  ASSERT_TRUE(found);
  EXPECT_EQ(hit.gameObject->name, c.first);
  EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
  EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1.f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Masks, RaycastMaskTest,
    ::testing::Values(RayCase{"all_with_triggers", kAllLayers, QueryTriggers::Collide, "zone", 4.f},
                      RayCase{"all_without_triggers", kAllLayers, QueryTriggers::Ignore, "prop", 9.f},
                      RayCase{"only_pursuers", LayerBit(10), QueryTriggers::Collide, "cop", 14.f},
                      RayCase{"props_and_pursuers", LayerBit(10) | LayerBit(12),
                              QueryTriggers::Collide, "prop", 9.f},
                      RayCase{"nothing_on_mask", LayerBit(3), QueryTriggers::Collide, "", 0.f},
                      RayCase{"no_layers", 0u, QueryTriggers::Collide, "", 0.f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QueryTest, RayStopsAtMaxDistanceAndZeroDirectionHitsNothing) {
  RaycastHit hit;
  EXPECT_FALSE(physics.Raycast({0.f, 1.f, 0.f}, kVecForward, hit, 8.f, LayerBit(12)));
  EXPECT_TRUE(physics.Raycast({0.f, 1.f, 0.f}, kVecForward, hit, 9.5f, LayerBit(12)));
  EXPECT_FALSE(physics.Raycast({0.f, 1.f, 0.f}, kVecZero, hit));
  // An unnormalised direction still measures distance in units.
  ASSERT_TRUE(physics.Raycast({0.f, 1.f, 0.f}, kVecForward * 7.f, hit, 100.f, LayerBit(12)));
  EXPECT_NEAR(hit.distance, 9.f, 1e-3f);
  // Down onto the ground.
  ASSERT_TRUE(physics.Raycast({3.f, 5.f, 0.f}, -kVecUp, hit, 100.f, LayerBit(8)));
  EXPECT_NEAR(hit.distance, 5.f, 1e-3f);
  EXPECT_NEAR(hit.normal.y, 1.f, 1e-4f);
  EXPECT_EQ(hit.rigidbody, nullptr);
}

TEST_F(QueryTest, RaycastAllListsEveryHitNearestFirst) {
  std::vector<RaycastHit> hits;
  EXPECT_EQ(physics.RaycastAll({0.f, 1.f, 0.f}, kVecForward, hits), 3);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].gameObject, zone);
  EXPECT_EQ(hits[1].gameObject, prop);
  EXPECT_EQ(hits[2].gameObject, cop);
  EXPECT_EQ(hits[2].rigidbody, cop->GetComponent<Rigidbody>());
  EXPECT_EQ(physics.RaycastAll({0.f, 1.f, 0.f}, kVecForward, hits, 100.f, kAllLayers,
                               QueryTriggers::Ignore),
            2);
  EXPECT_EQ(physics.RaycastAll({0.f, 1.f, 0.f}, kVecForward, hits, 12.f), 2);
}

TEST_F(QueryTest, SphereCastFindsWhatARayMisses) {
  RaycastHit hit;
  // The ray passes 0.8 beside the prop (half width 1); a sphere of radius 1 does not.
  EXPECT_FALSE(physics.Raycast({1.8f, 1.f, 0.f}, kVecForward, hit, 100.f, LayerBit(12)));
  ASSERT_TRUE(physics.SphereCast({1.8f, 1.f, 0.f}, 1.f, kVecForward, hit, 100.f, LayerBit(12)));
  EXPECT_EQ(hit.gameObject, prop);
  EXPECT_GT(hit.distance, 8.f);
  EXPECT_LT(hit.distance, 10.f);
  EXPECT_FALSE(physics.SphereCast({1.8f, 1.f, 0.f}, 0.4f, kVecForward, hit, 100.f, LayerBit(12)));
  // Starting inside the zone, the sweep does not report it.
  ASSERT_TRUE(physics.SphereCast({0.f, 1.f, 5.f}, 0.3f, kVecForward, hit, 100.f,
                                 LayerBit(13) | LayerBit(12)));
  EXPECT_EQ(hit.gameObject, prop);
}

TEST_F(QueryTest, OverlapSphereWithMasksAndTriggers) {
  std::vector<Collider*> found;
  // Radius 6 around z = 10 reaches the zone, the prop, the cop and the ground.
  EXPECT_EQ(physics.OverlapSphere({0.f, 1.f, 10.f}, 6.f, found), 4);
  EXPECT_EQ(physics.OverlapSphere({0.f, 1.f, 10.f}, 6.f, found, ~LayerBit(8)), 3);
  EXPECT_EQ(physics.OverlapSphere({0.f, 1.f, 10.f}, 6.f, found, ~LayerBit(8), QueryTriggers::Ignore), 2);
  EXPECT_EQ(physics.OverlapSphere({0.f, 1.f, 10.f}, 6.f, found, LayerBit(10)), 1);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(&found[0]->gameObject(), cop);
  // A sphere in the gap between two boxes touches nothing.
  EXPECT_EQ(physics.OverlapSphere({0.f, 1.f, 12.5f}, 1.f, found, ~LayerBit(8)), 0);
  // Fully inside a box counts.
  EXPECT_EQ(physics.OverlapSphere({0.f, 1.f, 10.f}, 0.1f, found, ~LayerBit(8)), 1);
}

TEST_F(PhysicsTest, QueriesSeeBodiesCreatedThisFrameAndShapesOfEveryKind) {
  GameObject& cap = world.CreateObject("capsule");
  cap.transform.SetPosition({0.f, 0.f, 10.f});
  auto& capsule = cap.AddComponent<CapsuleCollider>();
  capsule.height = 4.f;
  capsule.radius = 0.5f;
  capsule.direction = 1;
  GameObject& ramp = world.CreateObject("ramp");
  auto mesh = std::make_shared<CollisionMesh>();
  mesh->vertices = {{-5.f, 0.f, -5.f}, {5.f, 0.f, -5.f}, {5.f, 0.f, 5.f}, {-5.f, 0.f, 5.f}};
  mesh->indices = {0, 2, 1, 0, 3, 2};
  ramp.AddComponent<MeshCollider>().mesh = mesh;
  RaycastHit hit;
  ASSERT_TRUE(physics.Raycast({0.f, 10.f, 10.f}, -kVecUp, hit));
  EXPECT_EQ(hit.gameObject, &cap);
  EXPECT_NEAR(hit.point.y, 2.f, 1e-3f);  // the cap tops out at half the height
  ASSERT_TRUE(physics.Raycast({1.f, 10.f, 1.f}, -kVecUp, hit));
  EXPECT_EQ(hit.gameObject, &ramp);
  EXPECT_NEAR(hit.point.y, 0.f, 1e-4f);
}

}  // namespace
}  // namespace pursuit::testing
