// The pursuer templates as the game scene gets them: every kind drives, signs
// in, ghosts in and flashes; the layer matrix lets ghosts and jumping cars
// through everything but the ground.
#include "content/pursuers/pursuer_templates.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "content/collision_layers.h"
#include "content/pursuers/pursuer_models.h"
#include "enemies/cop_ai.h"
#include "enemies/ghosting.h"
#include "enemies/siren_blink.h"
#include "enemies/spawn_rate.h"
#include "enemies/spawn_square.h"
#include "enemies/spawn_swat.h"
#include "enemies/spawner_cs.h"
#include "enemies/track_my_activity.h"
#include "enemies/traffic_car.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/box_mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "world/collision_layers.h"

namespace pursuit::content {
namespace {

// Template i and kind i are compared by index, so PursuerTemplates and PursuerKinds must keep the
// same order; swapping two entries in one list alone breaks the name check.
TEST(PursuerTemplates, EveryKindIsACompletePursuer) {
  World world;
  const auto& templates = PursuerTemplates(world);
  ASSERT_EQ(templates.size(), static_cast<size_t>(kPursuerKindCount));
  for (size_t i = 0; i < templates.size(); ++i) {
    const GameObject* t = templates[i].get();
    // ASSERT guards the pointers that are dereferenced further down, because it leaves the test at
    // once; EXPECT only records the failure and goes on.
    ASSERT_NE(t, nullptr);
    SCOPED_TRACE(t->name);
    EXPECT_EQ(t->name, PursuerKinds()[i].name);
    EXPECT_TRUE(t->isTemplate());
    EXPECT_EQ(t->tag, "Enemy");
    EXPECT_EQ(t->layer(), kPursuerLayer);
    const Rigidbody* rb = t->GetComponent<Rigidbody>();
    ASSERT_NE(rb, nullptr);
    // With turning about X and Z frozen, physics can still turn the root about Y, so a hit can
    // spin a pursuer but not roll it over.
    EXPECT_TRUE(HasFlag(rb->constraints, RigidbodyConstraints::FreezeRotationX));
    EXPECT_TRUE(HasFlag(rb->constraints, RigidbodyConstraints::FreezeRotationZ));
    const BoxCollider* box = t->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    // The underside is the centre height minus half the box height, and it must lie strictly above
    // the root's origin: centre 0.8 and height 1.4 leave 0.1 and pass, centre 0.7 leaves 0 and
    // fails.
    EXPECT_GT(box->center.y - box->size.y * 0.5f, 0.f);  // rests on the ground
    const CopAI* ai = t->GetComponent<CopAI>();
    ASSERT_NE(ai, nullptr);
    EXPECT_EQ(ai->rb.get(), rb);
    ASSERT_NE(ai->carBody.get(), nullptr);
    EXPECT_EQ(ai->carBody->parent(), t);
    EXPECT_FALSE(ai->brakeLights.empty());
    EXPECT_NE(t->GetComponent<TrackMyActivity>(), nullptr);
    EXPECT_NE(t->GetComponent<Ghosting>(), nullptr);
    // Checked both ways: a light bar needs the SirenBlink component, and a kind with other lamps
    // must not carry one.
    const bool flashes = PursuerKinds()[i].lamps == PursuerLamps::LightBar;
    EXPECT_EQ(t->GetComponent<SirenBlink>() != nullptr, flashes);
  }
  // Asked again, the same templates.
  EXPECT_EQ(PursuerTemplates(world)[0], templates[0]);
}

// The colour a camera straight above sees at (x, z) of a body mesh built from
// boxes (24 vertices each), or nothing when no box covers the point.
std::optional<Color> SeenFromAbove(const Mesh& mesh, float x, float z) {
  // Stays empty until a box covers the point, so a caller can tell bare ground from a black box
  // and has to check before reading the colour.
  std::optional<Color> seen;
  float top = -1e9f;
  // Steps one box at a time; the bound on first + 24 keeps the inner loop inside the vertex array
  // if the count is no multiple of 24.
  for (size_t first = 0; first + 24 <= mesh.vertexCount(); first += 24) {
    // The corners start inside out, so the first vertex replaces both and the box ends up exactly
    // as large as its 24 vertices.
    Vec3 lo(1e9f), hi(-1e9f);
    for (size_t v = first; v < first + 24; ++v) {
      lo = glm::min(lo, mesh.positions[v]);
      hi = glm::max(hi, mesh.positions[v]);
    }
    // Points on an edge count as covered. A box no higher than the best so far is passed over, so
    // of two tops at the same height the earlier box in the mesh wins.
    if (x < lo.x || x > hi.x || z < lo.z || z > hi.z || hi.y <= top) continue;
    top = hi.y;
    // The first vertex speaks for the whole box, which holds as long as each box has a single
    // colour.
    seen = mesh.colors[first];
  }
  return seen;
}

// The weights add up to 1, so a grey keeps its own value: 0.1 in all three channels gives 0.1,
// which is under the rim's limit of 0.12, while 0.2 is over it.
float Brightness(Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

// A white patrol car on snow: every kind's body has a dark rim round its
// footprint, and from above the middle of the body still shows its own paint.
TEST(PursuerTemplates, EveryBodyHasADarkRimThatLeavesItsPaintShowing) {
  World world;
  const auto& templates = PursuerTemplates(world);
  for (size_t i = 0; i < templates.size(); ++i) {
    const PursuerKind& kind = PursuerKinds()[i];
    SCOPED_TRACE(std::string(kind.name));
    const Mesh& mesh =
        *templates[i]->GetComponent<CopAI>()->carBody->GetComponent<MeshRenderer>()->mesh;
    // SeenFromAbove takes a vertex index into the colours, so a shorter colour array would be read
    // past its end.
    ASSERT_EQ(mesh.colors.size(), mesh.vertexCount());
    const float halfW = kind.size.x * 0.5f, halfL = kind.size.z * 0.5f;
    // Just outside the footprint: both sides, and the front and back off the
    // middle (a tank's barrel sticks out in the middle, its tracks reach the ends).
    const Vec2 rim[] = {{halfW + 0.05f, 0.f},           {-halfW - 0.05f, 0.f},
                        {halfW * 0.5f, halfL + 0.05f},  {-halfW * 0.5f, halfL + 0.05f},
                        {halfW * 0.5f, -halfL - 0.05f}, {-halfW * 0.5f, -halfL - 0.05f}};
    // The second component of each Vec2 is the mesh's z, not its height. For a body 2 wide and 4
    // long the side samples lie at x = 1.05 and -1.05, the end samples at x = 0.5 and -0.5 with z
    // = 2.05 and -2.05.
    for (const Vec2& p : rim) {
      const std::optional<Color> c = SeenFromAbove(mesh, p.x, p.y);
      ASSERT_TRUE(c.has_value()) << p.x << "," << p.y;
      EXPECT_LT(Brightness(*c), 0.12f) << p.x << "," << p.y;
    }
    // Inside the footprint the top is never the rim but the kind's own colours.
    for (const Vec2& p :
         {Vec2{0.f, 0.f}, Vec2{halfW * 0.8f, halfL * 0.8f}, Vec2{0.f, -halfL * 0.8f}}) {
      const std::optional<Color> c = SeenFromAbove(mesh, p.x, p.y);
      ASSERT_TRUE(c.has_value()) << p.x << "," << p.y;
      // Colours are compared exactly, so the body has to take them from OwnPalette unchanged; a
      // slightly shaded copy of the paint would fail here.
      const BodyPalette own = OwnPalette(kind);
      EXPECT_TRUE(*c == own.paint || *c == own.second || *c == own.glass || *c == own.tyre)
          << p.x << "," << p.y;
    }
    // The rim looks only: the collider keeps the kind's size.
    const BoxCollider* box = templates[i]->GetComponent<BoxCollider>();
    EXPECT_FLOAT_EQ(box->size.x, kind.size.x);
    EXPECT_FLOAT_EQ(box->size.z, kind.size.z);
  }
}

TEST(PursuerTemplates, KindsDriveTheirOwnWay) {
  World world;
  const auto& t = PursuerTemplates(world);
  // The lambda's plain return type drops the reference, so every call hands out a copy of the
  // template's CopAI: fine for reading settings, while writing to it would not reach the template.
  auto ai = [&](PursuerKindId id) { return *t[id]->GetComponent<CopAI>(); };
  EXPECT_TRUE(ai(kKamikazeCar).kamikaze);
  EXPECT_TRUE(ai(kJumperCop).jumper);
  EXPECT_EQ(ai(kHopperCop).jumpCondition, JumpCondition::continuous);
  EXPECT_TRUE(ai(kPoliceVan).manualSpeed);
  // Only the order of the two upper limits matters here, so both kinds can be retuned as long as
  // the tank stays below the truck.
  EXPECT_LT(ai(kTank).minMax.y, ai(kSwatTruck).minMax.y);
  EXPECT_EQ(ai(kZigzagCop).movementOverride, MovementOverride::zigzag);
  EXPECT_EQ(ai(kCirclerCop).movementOverride, MovementOverride::circle);
  EXPECT_EQ(ai(kSineCop).movementOverride, MovementOverride::sine);
  EXPECT_EQ(ai(kRoadblockCop).movementOverride, MovementOverride::stopNear);
  EXPECT_EQ(ai(kMirrorCop).movementOverride, MovementOverride::turnNear);
}

TEST(PursuerTemplates, SpawnerGroupSpawnsKnownKinds) {
  World world;
  const GameObject* group = PursuerSpawners(world, 0).get();
  ASSERT_NE(group, nullptr);
  EXPECT_TRUE(group->isTemplate());
  const auto& kinds = PursuerTemplates(world);
  int zarvocalypse = 0;
  ASSERT_FALSE(group->children().empty());
  // Templates are matched by object id rather than by name, so a lookalike with the same name does
  // not count as known.
  auto known = [&kinds](const ObjectRef& t) {
    for (const ObjectRef& k : kinds) {
      if (k.objectId() == t.objectId()) return true;
    }
    return false;
  };
  int extras = 0;
  // Each child is sorted by the first component that fits. The continue after each special spawner
  // matters, since whatever reaches the end of the loop must have a SpawnRate.
  for (const GameObject* child : group->children()) {
    // Beside the interval rows: the chase spawner, the special units, the traffic.
    if (const SpawnerCS* chase = child->GetComponent<SpawnerCS>()) {
      for (const ObjectRef& t : chase->enemyType) EXPECT_TRUE(known(t)) << child->name;
      ++extras;
      continue;
    }
    if (const SpawnSwat* swat = child->GetComponent<SpawnSwat>()) {
      EXPECT_TRUE(known(swat->enemyTemplate)) << child->name;
      ++extras;
      continue;
    }
    if (const SpawnSquare* lanes = child->GetComponent<SpawnSquare>()) {
      ASSERT_NE(lanes->enemyType.get(), nullptr);
      EXPECT_NE(lanes->enemyType.get()->GetComponent<TrafficCar>(), nullptr);
      ++extras;
      continue;
    }
    const SpawnRate* s = child->GetComponent<SpawnRate>();
    ASSERT_NE(s, nullptr) << child->name;
    EXPECT_TRUE(known(s->enemyType)) << child->name;
    // The rate is the number of seconds between spawns, so zero would mean no interval at all.
    EXPECT_GT(s->rate, 0.f);
    zarvocalypse += s->triggerAtZarvocalypse ? 1 : 0;
  }
  EXPECT_EQ(extras, 3) << "the mall: chase spawner, special units and traffic";
  EXPECT_GE(zarvocalypse, 1);
  const auto first = FirstPursuers(world);
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0]->name, "PoliceCar");
  EXPECT_EQ(first[1]->name, "FuturePolice");
}

TEST(PursuerTemplates, LightBarGroupsTakeTurns) {
  World world;
  GameObject* copy =
      world.Instantiate(*PursuerTemplates(world)[kPoliceCar].get(), Vec3(0.f), kQuatIdentity);
  // The blink state is read from the copy, since the template itself is not what the world's
  // frames are expected to animate here.
  SirenBlink& blink = *copy->GetComponent<SirenBlink>();
  Renderer* a = blink.groupA[0].get();
  Renderer* b = blink.groupB[0].get();
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a->gameObject().id(),
            PursuerTemplates(world)[kPoliceCar]->id());  // re-pointed to the copy
  int switches = 0;
  bool wasA = blink.aLit();
  // Sixty frames make one second. At about 0.18 s a turn that gives 1 / 0.18 = 5.6, so five
  // switches, and the limits of 4 and 6 leave room for where the first turn begins.
  for (int i = 0; i < 60; ++i) {
    world.Frame(1.0 / 60.0);
    const bool nowA = blink.aLit();
    // One group is lit exactly when the other is dark, in every frame; both lit or both dark at a
    // switch would fail.
    EXPECT_EQ(a->sharedMaterial, nowA ? blink.litA : blink.darkA);
    EXPECT_EQ(b->sharedMaterial, nowA ? blink.darkB : blink.litB);
    switches += nowA != wasA ? 1 : 0;
    wasA = nowA;
  }
  EXPECT_GE(switches, 4);  // about every 0.18 s
  EXPECT_LE(switches, 6);
}

TEST(PursuerTemplates, GhostsInThenTakesItsOwnLayer) {
  World world;
  GameObject* copy =
      world.Instantiate(*PursuerTemplates(world)[kPoliceCar].get(), Vec3(0.f), kQuatIdentity);
  // No frame has run yet, so the ghost layer has to be set during Instantiate itself; otherwise a
  // fresh copy could bump into things in its first step.
  EXPECT_EQ(copy->layer(), kGhostLayer);
  // 130 frames are about 2.17 s, by which time the ghosting must be over. A longer ghosting time
  // needs more frames here.
  for (int i = 0; i < 130; ++i) world.Frame(1.0 / 60.0);
  EXPECT_EQ(copy->layer(), kPursuerLayer);
  const Renderer* body = copy->GetComponent<Ghosting>()->visibleMeshes[0].get();
  EXPECT_EQ(body->sharedMaterial->name, "PursuerBody");  // own material back
}

TEST(CollisionLayers, GhostsAndAirborneCarsMeetOnlyTheGroundAndWrecksPassEachOther) {
  World world;
  auto& physics = world.AddSystem<PhysicsWorld>();
  SetUpCollisionLayers(physics);
  struct Case {
    int a, b;
    bool collides;
  };
  // Layers 15 and 17 meet 8 and 0 and nothing else listed, not even themselves or each other where
  // tried. Layer 11 meets 8, 9 and 10 but not 11.
  const Case cases[] = {{15, 8, true},  {15, 0, true},   {17, 8, true},   {17, 0, true},
                        {15, 9, false}, {15, 10, false}, {15, 15, false}, {17, 10, false},
                        {17, 9, false}, {17, 12, false}, {15, 17, false}, {9, 10, true},
                        {10, 10, true}, {10, 8, true},   {9, 12, true},   {11, 11, false},
                        {11, 8, true},  {11, 9, true},   {11, 10, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(physics.GetLayerCollision(c.a, c.b), c.collides) << c.a << "-" << c.b;
    // The pair is asked in both orders, so a rule entered for 15-8 but not for 8-15 shows up.
    EXPECT_EQ(physics.GetLayerCollision(c.b, c.a), c.collides) << c.b << "-" << c.a;
  }
}

}  // namespace
}  // namespace pursuit::content
