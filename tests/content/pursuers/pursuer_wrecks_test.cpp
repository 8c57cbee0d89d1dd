// What a wrecked pursuer leaves: each kind's burnt, flipped and frozen wrecks
// are loose bodies on the wreck layer in the kind's size, share their meshes,
// are left where the car was by each kind of wreck, and take themselves away.
#include "content/pursuers/pursuer_wrecks.h"

#include <gtest/gtest.h>

#include <string>

#include "content/pursuers/pursuer_templates.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "vehicles/my_collision.h"
#include "world/collision_layers.h"
#include "world/destroy_delay_cs.h"
#include "world/spawn_on_disable.h"

namespace pursuit::content {
namespace {

// Every step in these tests has this length, and Run turns seconds into a number of such steps.
constexpr double kFrame = 1.0 / 60.0;

// Gives the template's own component, not a copy, so its debris references are the wreck templates
// that every pursuer of the kind starts out with.
const MyCollision& DamageOf(World& world, PursuerKindId kind) {
  return *PursuerTemplates(world)[kind]->GetComponent<MyCollision>();
}

// The live copies of a template, found by name.
std::vector<GameObject*> CopiesOf(World& world, const std::string& name) {
  std::vector<GameObject*> out;
  world.ForEachObject([&](GameObject& go) {
    // Wrecks already marked for destruction are left out, so a test can count right after Destroy.
    // Inactive objects are not filtered, so a hidden copy would still be counted.
    if (!go.isTemplate() && !go.destroyPending() && go.name == name) out.push_back(&go);
  });
  return out;
}

TEST(PursuerWrecks, EveryKindHasThreeLooseWrecksOfItsOwnSize) {
  World world;
  for (int k = 0; k < kPursuerKindCount; ++k) {
    const PursuerKind& kind = PursuerKinds()[static_cast<size_t>(k)];
    const MyCollision& damage = DamageOf(world, static_cast<PursuerKindId>(k));
    SCOPED_TRACE(std::string(kind.name));
    // The order burnt, flipped, frozen is the order of the meshes array below, where index 0 is
    // compared with 1 and 2.
    const GameObject* wrecks[] = {damage.debris.get(), damage.altDebris.get(),
                                  damage.frozenDebris.get()};
    const Mesh* meshes[3] = {};
    for (int v = 0; v < 3; ++v) {
      const GameObject* w = wrecks[v];
      ASSERT_NE(w, nullptr);
      EXPECT_TRUE(w->isTemplate());
      EXPECT_EQ(w->layer(), kWreckLayer);
      // The layer is stored per object, so the crust and the embers need it as well as the root.
      for (const GameObject* child : w->children()) EXPECT_EQ(child->layer(), kWreckLayer);
      const Rigidbody* rb = w->GetComponent<Rigidbody>();
      ASSERT_NE(rb, nullptr);
      EXPECT_FALSE(rb->isKinematic);
      EXPECT_GT(rb->mass, 0.f);
      const MeshRenderer* r = w->GetComponent<MeshRenderer>();
      ASSERT_NE(r, nullptr);
      ASSERT_NE(r->mesh, nullptr);
      meshes[v] = r->mesh.get();
      const Bounds b = r->mesh->bounds();
      const BoxCollider* box = w->GetComponent<BoxCollider>();
      ASSERT_NE(box, nullptr);
      // The collider is fitted to the wreck's mesh, not to the living car's box, so changing a
      // wreck's shape has to change its collider too.
      EXPECT_NEAR(box->center.y, b.center().y, 1e-4f);
      EXPECT_NEAR(box->size.x, b.size().x, 1e-4f);
      EXPECT_NEAR(b.min.y, 0.f, 1e-3f) << "rests on the ground";
      // The kind's footprint, give or take the bits lying about.
      EXPECT_GT(b.size().z, kind.size.z * 0.8f);
      // For a kind 4 long and 2 wide the wreck may be 3.2 to 6 long and 1.6 to 4 wide; the width
      // gets a fixed allowance of 2, so narrow kinds have room for debris too.
      EXPECT_LT(b.size().z, kind.size.z * 1.5f);
      EXPECT_GT(b.size().x, kind.size.x * 0.8f);
      EXPECT_LT(b.size().x, kind.size.x + 2.f);
      const DestroyDelayCS* life = w->GetComponent<DestroyDelayCS>();
      ASSERT_NE(life, nullptr);
      // The countdown must start by itself, as nothing in a chase would trigger it by hand.
      EXPECT_FALSE(life->manualTrigger);
      // Long enough to be seen burning, short enough not to heap up in a chase.
      EXPECT_GE(life->delay * 0.8f, 5.f);
      // With the factors 0.8 and 1.2 for the spread, the two limits together allow a delay from
      // 6.25 to about 8.33 s.
      EXPECT_LE(life->delay * 1.2f, 10.f);
      EXPECT_NE(w->GetComponent<RemoveOnDisable>(), nullptr);
    }
    EXPECT_NE(meshes[0], meshes[1]);
    EXPECT_NE(meshes[0], meshes[2]);
    // Burnt out is squashed flat; frozen keeps the car's height.
    const float height = kind.shape == PursuerShape::Hover ? 1.15f : kind.size.y;
    EXPECT_LT(damage.debris->GetComponent<MeshRenderer>()->mesh->bounds().size().y, height * 0.85f);
    EXPECT_GT(damage.frozenDebris->GetComponent<MeshRenderer>()->mesh->bounds().size().y,
              height * 0.6f);
    // The count is asserted first because the next line reads child 0.
    ASSERT_EQ(damage.frozenDebris->children().size(), 1u);
    const MeshRenderer* ice = damage.frozenDebris->children()[0]->GetComponent<MeshRenderer>();
    ASSERT_NE(ice, nullptr);
    EXPECT_TRUE(ice->sharedMaterial->transparent()) << "a see-through crust";
    ASSERT_EQ(damage.debris->children().size(), 1u);
    EXPECT_TRUE(damage.debris->children()[0]->GetComponent<MeshRenderer>()->sharedMaterial->unlit)
        << "embers glow";
  }
  // One body material for every kind's wrecks.
  EXPECT_EQ(DamageOf(world, kTank).debris->GetComponent<MeshRenderer>()->sharedMaterial,
            DamageOf(world, kPoliceCar).altDebris->GetComponent<MeshRenderer>()->sharedMaterial);
}

class WreckLeft : public ::testing::Test {
 protected:
  // The world is a member and so is built before this body runs; physics is then in place before a
  // test makes its first car.
  WreckLeft() { world.AddSystem<PhysicsWorld>(); }

  GameObject& Pursuer(PursuerKindId kind, Vec3 at, Quat turn) {
    return *world.Instantiate(*PursuerTemplates(world)[kind].get(), at, turn);
  }
  void Run(double seconds) {
    // Rounding to the nearest step keeps half a second at 30 frames even if the division comes out
    // slightly below 30.
    for (long i = 0; i < std::lround(seconds / kFrame); ++i) world.Frame(kFrame);
  }

  World world{7};
};

TEST_F(WreckLeft, KillLeavesTheBurntOrTheFlippedWreckWhereTheCarWas) {
  const Vec3 at{12.f, 0.f, -30.f};
  const Quat turn = QuatFromEuler({0.f, 37.f, 0.f});
  const MyCollision& kind = DamageOf(world, kPoliceVan);
  int burnt = 0, flipped = 0;
  for (int i = 0; i < 40; ++i) {
    GameObject& car = Pursuer(kPoliceVan, at, turn);
    MyCollision& damage = *car.GetComponent<MyCollision>();
    // Kill works at once: the car is switched off and the wreck stands there without a frame in
    // between, which the checks below rely on.
    damage.Kill();
    EXPECT_FALSE(car.activeSelf());
    const auto b = CopiesOf(world, "PoliceVanWreck");
    const auto f = CopiesOf(world, "PoliceVanWreckFlipped");
    ASSERT_EQ(b.size() + f.size(), 1u) << "one wreck per kill";
    GameObject& wreck = *(b.empty() ? f[0] : b[0]);
    EXPECT_TRUE(wreck.activeInHierarchy());
    EXPECT_EQ(wreck.layer(), kWreckLayer);
    // The wreck is lifted from the car's place by tmpFix, so the offset belongs to the expected
    // position.
    EXPECT_LT(glm::length(wreck.transform.position() - (at + damage.tmpFix)), 1e-4f);
    EXPECT_GT(damage.tmpFix.y, 0.f) << "never starts inside the ground";
    // A quaternion and its negative are the same rotation, hence the absolute value. The limit of
    // 0.9999 allows a difference of about 1.6 degrees.
    EXPECT_GT(std::abs(glm::dot(wreck.transform.rotation(), turn)), 0.9999f);
    // The copy draws the template's mesh: built once, shared by every wreck.
    const GameObject& original = b.empty() ? *kind.altDebris.get() : *kind.debris.get();
    EXPECT_EQ(wreck.GetComponent<MeshRenderer>()->mesh, original.GetComponent<MeshRenderer>()->mesh);
    (b.empty() ? flipped : burnt) += 1;
    // The wreck and the switched-off car are both cleared before the next round; a wreck left over
    // would break the count of one per kill.
    world.Destroy(&wreck);
    world.Destroy(&car);
    world.Frame(kFrame);
  }
  EXPECT_GT(burnt, flipped);
  // Three in ten of 40 kills is about 12 flipped and 28 burnt, so a floor of 5 and a burnt
  // majority leave wide room for chance.
  EXPECT_GE(flipped, 5) << "about three in ten land on their roof";
}

TEST_F(WreckLeft, AGiantWreckedByABlastLeavesAGiantBurntWreck) {
  struct Case {
    float scale;
  };
  // The giant comes first and the ordinary car second, so a scale that stuck to the shared wreck
  // template would show in the second pass.
  for (const Case c : {Case{MyCollision::kGiantScale}, Case{1.f}}) {
    GameObject& car = Pursuer(kPoliceCar, {3.f, 0.f, 4.f}, kQuatIdentity);
    car.transform.SetLocalScale(Vec3(c.scale));
    car.GetComponent<MyCollision>()->KillByExplosion();
    EXPECT_TRUE(CopiesOf(world, "PoliceCarWreckFlipped").empty()) << "a blast always burns";
    const auto w = CopiesOf(world, "PoliceCarWreck");
    ASSERT_EQ(w.size(), 1u);
    EXPECT_EQ(w[0]->transform.localScale(), Vec3(c.scale));
    // The scale is put back on the car only after the wreck has taken it over; in the other order
    // the giant would leave a small wreck.
    EXPECT_EQ(car.transform.localScale(), Vec3(1.f)) << "the car goes back to its pool at size 1";
    world.Destroy(w[0]);
    world.Frame(kFrame);
  }
}

TEST_F(WreckLeft, AFrozenCarSlidesOnAsAFrozenWreck) {
  GameObject& car = Pursuer(kSwatTruck, {0.f, 0.f, 0.f}, QuatFromEuler({0.f, 90.f, 0.f}));
  world.Frame(kFrame);
  const Vec3 v{6.f, 0.f, -2.f};
  // The speed is set and the car frozen without a frame in between, so the wreck must take over
  // this very velocity, and no step can slow it before the comparison.
  car.GetComponent<Rigidbody>()->SetVelocity(v);
  car.GetComponent<MyCollision>()->FreezeKill();
  EXPECT_FALSE(car.activeSelf());
  const auto w = CopiesOf(world, "SwatTruckWreckFrozen");
  ASSERT_EQ(w.size(), 1u);
  EXPECT_LT(glm::length(w[0]->GetComponent<Rigidbody>()->velocity() - v), 1e-3f);
  EXPECT_TRUE(CopiesOf(world, "SwatTruckWreck").empty());
}

TEST_F(WreckLeft, AWreckTakesItselfAwayAfterItsTime) {
  GameObject& car = Pursuer(kTank, {0.f, 0.f, 0.f}, kQuatIdentity);
  car.GetComponent<MyCollision>()->Kill();
  auto w = CopiesOf(world, "TankWreck");
  // Kill may leave either wreck, so both names are tried; the lifetime is the same matter for
  // both.
  if (w.empty()) w = CopiesOf(world, "TankWreckFlipped");
  ASSERT_EQ(w.size(), 1u);
  // Keeps the id, not the pointer, because the object is gone by the end and only Resolve can tell
  // that, by returning null.
  const ObjectId id = w[0]->id();
  const float delay = w[0]->GetComponent<DestroyDelayCS>()->delay;
  EXPECT_GE(delay, 5.f);
  EXPECT_LE(delay, 10.f);
  // Looks half a second before and half a second after the end: with a delay of 7 s at 6.5 s and
  // at 7.5 s.
  Run(delay - 0.5);
  ASSERT_NE(world.Resolve(id), nullptr) << "still there just before its time";
  EXPECT_TRUE(world.Resolve(id)->activeSelf());
  Run(1.0);
  EXPECT_EQ(world.Resolve(id), nullptr) << "destroyed, not just hidden";
}

}  // namespace
}  // namespace pursuit::content
