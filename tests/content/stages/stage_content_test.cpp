// Every stage builds, wakes into a filled grid, and keeps each of its tiles inside
// its own square, so tiles join on the grid in any turn.
#include "content/stages/stage_content.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/stages/stage_builder.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "setpieces/heilunta.h"
#include "setpieces/movers.h"
#include "setpieces/small_triggers.h"
#include "world/collision_layers.h"
#include "world/disable_soon.h"
#include "world/ground_manager.h"
#include "world/ground_part.h"
#include "world/random_decoration.h"
#include "world/remove_anim.h"
#include "world/stage_pooler.h"
#include "world/stage_populate.h"

namespace pursuit::testing {
namespace {

using content::IsStageTileName;
using content::SetPiece;
using content::StageCount;
using content::StageLookOf;
using content::TileKind;
using content::TileRecipe;

// Reach measures outward from a tile's centre, so a tile that keeps to its square reaches at most
// half its side; kSlack absorbs rounding from the transforms.
constexpr float kHalf = content::kTileSize * 0.5f;
constexpr float kSlack = 0.01f;

// The farthest a point of the tile's colliders or meshes lies from its centre on x or z.
float Reach(const GameObject& tile) {
  const Vec3 centre = tile.transform.position();
  float reach = 0.f;
  std::vector<BoxCollider*> boxes;
  tile.GetComponentsInChildren(boxes, true);
  for (const BoxCollider* box : boxes) {
    const Transform& t = box->transform();
    for (int i = 0; i < 8; ++i) {
      // The three low bits of i pick the signs on x, y and z: i = 5 gives +x, -y, +z. Counting
      // from 0 to 7 therefore visits all eight corners in the collider's own space.
      const Vec3 corner =
          box->center +
          box->size * 0.5f * Vec3{(i & 1) ? 1.f : -1.f, (i & 2) ? 1.f : -1.f, (i & 4) ? 1.f : -1.f};
      const Vec3 p = t.TransformPoint(corner) - centre;
      // Height is left out, as tiles only join on x and z. Taking the larger of the two means a
      // quarter turn, which just swaps the axes and flips signs, leaves the result unchanged.
      reach = std::max({reach, std::abs(p.x), std::abs(p.z)});
    }
  }
  std::vector<MeshRenderer*> meshes;
  tile.GetComponentsInChildren(meshes, true);
  for (const MeshRenderer* m : meshes) {
    Bounds b;
    if (!m->WorldBounds(b)) continue;
    // World bounds lie along the axes, so the two opposite corners already hold the extremes on x
    // and z.
    for (Vec3 p : {b.min - centre, b.max - centre})
      reach = std::max({reach, std::abs(p.x), std::abs(p.z)});
  }
  return reach;
}

TEST(StageContent, EveryStageWakesIntoAFilledGridOfTilesThatStayInTheirSquares) {
  std::set<std::string> specialIDs;
  for (int stage = 0; stage < StageCount(); ++stage) {
    const auto& look = StageLookOf(stage);
    SCOPED_TRACE(look.name);
    World world(5);
    world.CreateObject("Car").tag = "Player";
    GameObject* root = content::CreateStage(world, stage);
    ASSERT_NE(root, nullptr);
    // Half a second of game time, so the stage can wake and lay its tiles before anything is
    // checked.
    for (int i = 0; i < 10; ++i) world.Frame(0.05);

    StagePooler* pooler = StagePooler::current();
    ASSERT_EQ(pooler, root->GetComponent<StagePooler>());
    ASSERT_TRUE(pooler->starteri);
    EXPECT_EQ(pooler->starteri->name, "STARTER_GROUND_ZERO");
    // The expected sizes come from the stage's own recipes, one list entry per recipe of that
    // kind, while the ordinary list must hold 36 on every stage.
    size_t uncommon = 0, special = 0;
    for (const auto& r : look.tiles) {
      uncommon += r.kind == TileKind::Uncommon;
      special += r.kind == TileKind::Special;
      // The ID may be null, and building a std::string from a null pointer is undefined. The IDs
      // gather over all stages, because the named places checked at the end need only exist on one
      // of them.
      if (r.specialID) specialIDs.insert(r.specialID);
    }
    EXPECT_EQ(pooler->stagePieces.size(), 36u);
    EXPECT_EQ(pooler->uncommonStagePieces.size(), uncommon);
    EXPECT_EQ(pooler->specialPieces.size(), special);

    int placed = 0;
    // The search takes in switched-off tiles too, so stored copies must pass the same checks as
    // laid ones; only the active ones add to placed.
    for (StagePopulate* p : world.FindObjectsOfType<StagePopulate>(true)) {
      const GameObject& tile = p->gameObject();
      placed += tile.activeSelf();
      EXPECT_LE(Reach(tile), kHalf + kSlack) << tile.name;
      // "TILE_NAME" stands for having no ID of its own: a tile that still carries it must not be
      // flagged as a special encounter, and a tile with another ID must be.
      EXPECT_EQ(p->specialEncounter, p->specialID != "TILE_NAME") << tile.name;
      // Breakable props react to hits on their own layer and come back with the tile.
      std::vector<RemoveAnim*> props;
      tile.GetComponentsInChildren(props, true);
      for (const RemoveAnim* prop : props) {
        EXPECT_EQ(prop->gameObject().layer(), kPropLayer);
        bool listed = false;
        for (const ObjectRef& c : p->allChildren) listed = listed || c.get() == &prop->gameObject();
        EXPECT_TRUE(listed) << "a broken prop is restored on reuse";
      }
      // The ground is one flat box filling the square exactly.
      GameObject* ground = tile.FindChild("Ground");
      // A failed ASSERT returns from the whole test, which keeps the lines below from following a
      // null pointer but also leaves the remaining stages unchecked.
      ASSERT_NE(ground, nullptr);
      EXPECT_EQ(ground->layer(), kGroundLayer);
      ASSERT_NE(ground->GetComponent<GroundPart>(), nullptr);
      const BoxCollider* floor = ground->GetComponent<BoxCollider>();
      ASSERT_NE(floor, nullptr);
      // This is the size in the collider's own space; Reach above is what bounds its extent in the
      // world.
      EXPECT_EQ(floor->size, (Vec3{66.f, 1.f, 66.f}));
    }
    EXPECT_EQ(placed, 9) << "the starter and its eight neighbours";
    GroundManager* gm = GroundManager::Instance();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->groundList.size(), 9u) << "only placed tiles' ground is listed";
    EXPECT_FALSE(gm->mats.empty());
    if (!look.roundGrounds.empty()) {
      // The rounds stage: a new round repaints every placed ground in the next colours.
      EXPECT_EQ(gm->mats.size(), look.roundGrounds.size());
      ASSERT_TRUE(gm->roundChangeEffect);
      // One step is expected to move from the first entry of mats to mats[1], so the stage needs
      // at least two round grounds. The 15 frames give the repaint 0.75 s to reach the grounds.
      gm->NextMat();
      for (int i = 0; i < 15; ++i) world.Frame(0.05);
      for (const auto& g : gm->groundList) {
        const MaterialPtr& m = g->renderer->sharedMaterial;
        // An entry holds a pair of materials and a ground may wear either, so both are accepted.
        EXPECT_TRUE(m == gm->mats[1].materials[0] || m == gm->mats[1].materials[1]);
      }
      EXPECT_NE(world.Find(std::string(look.name) + "_RoundChange"), nullptr);
    }
  }
  // The places other parts of the game look for by name.
  EXPECT_TRUE(specialIDs.count("CEMETERY"));
  EXPECT_TRUE(specialIDs.count("UFO ZONE"));
}

TEST(StageContent, EverySetPieceIsLaidOnSomeStage) {
  std::set<int> laid;
  for (int stage = 0; stage < StageCount(); ++stage) {
    for (const TileRecipe& r : StageLookOf(stage).tiles) {
      laid.insert(static_cast<int>(r.setPiece));
      // The cemetery's bear is the sleeping bear.
      if (r.setPiece == SetPiece::HauntedCemetery)
        laid.insert(static_cast<int>(SetPiece::SleepingBear));
    }
  }
  // Starts just past None, so tiles without a set piece prove nothing, and walks the values as
  // consecutive integers. SteppingStones must remain the last enumerator for the loop to reach
  // every piece.
  for (int piece = static_cast<int>(SetPiece::None) + 1;
       piece <= static_cast<int>(SetPiece::SteppingStones); ++piece) {
    EXPECT_TRUE(laid.count(piece)) << "set piece " << piece << " is on no stage's tiles";
  }
}

// Which of the dressing components some object of the stage carries, templates included
// (the rubble and the icicles are copied only in play).
template <typename... Ts>
std::vector<bool> CarriedBy(const World& world) {
  // One flag per type, in the order of Ts; callers match results to types by position alone.
  std::vector<bool> found(sizeof...(Ts), false);
  world.ForEachObject([&](const GameObject& go) {
    // The index restarts for each object, and the comma fold below runs left to right, so i stays
    // in step with the types. A flag once set stays set, and the lookup is then skipped.
    size_t i = 0;
    ((found[i] = found[i] || go.GetComponent<Ts>() != nullptr, ++i), ...);
  });
  return found;
}

TEST(StageContent, EveryDressingComponentIsUsedBySomeStage) {
  // These labels must match the template arguments of CarriedBy below in number and order: used is
  // sized from this list, and its index reads both here and names.
  const char* names[] = {
      "Heilunta",    "TriggerDisappear", "TriggerShake", "AchievementFindersKeepers",
      "PushAndTurn", "AddForce",         "DisableSoon",  "RandomPaint",
      "RandomTex",   "RandomMesh",       "RandomRot",    "PlaceOnCircle"};
  std::vector<bool> used(std::size(names), false);
  for (int stage = 0; stage < StageCount(); ++stage) {
    // No car and no frames are needed, since only what CreateStage itself puts in the world is
    // looked at.
    World world(5);
    ASSERT_NE(content::CreateStage(world, stage), nullptr);
    const std::vector<bool> here =
        CarriedBy<Heilunta, TriggerDisappear, TriggerShake, AchievementFindersKeepers, PushAndTurn,
                  AddForce, DisableSoon, RandomPaint, RandomTex, RandomMesh, RandomRot,
                  PlaceOnCircle>(world);
    for (size_t i = 0; i < used.size(); ++i) used[i] = used[i] || here[i];
  }
  for (size_t i = 0; i < used.size(); ++i) EXPECT_TRUE(used[i]) << names[i] << " is on no stage";
}

// The woods' stones are drawn onto their ring when the tile is copied; the tile is
// copied at the origin, so wherever it is laid they keep to its ring.
TEST(StageContent, TheWoodsStonesStandOnTheirRingWhereverTheTileIsLaid) {
  // The stage is found by name, so reordering the stages does no harm; -1 means not found and is
  // caught before CreateStage gets it.
  int woods = -1;
  for (int stage = 0; stage < StageCount(); ++stage) {
    if (std::string(StageLookOf(stage).name) == "WOODS") woods = stage;
  }
  ASSERT_GE(woods, 0);
  World world(5);
  world.CreateObject("Car").tag = "Player";
  ASSERT_NE(content::CreateStage(world, woods), nullptr);
  for (int i = 0; i < 10; ++i) world.Frame(0.05);
  int rings = 0;
  for (StagePopulate* p : world.FindObjectsOfType<StagePopulate>(true)) {
    const GameObject& tile = p->gameObject();
    std::vector<PlaceOnCircle*> stones;
    tile.GetComponentsInChildren(stones, true);
    // Tiles without stones are passed over, and rings counts the others, so the test cannot pass
    // by having checked none.
    if (stones.empty()) continue;
    ++rings;
    std::set<const Mesh*> shapes;
    for (const PlaceOnCircle* s : stones) {
      // Going into the tile's own space takes out where it was laid and how it was turned, so the
      // stone can be compared with origo, the ring's centre. An offset of 3 on x and 4 on z would
      // need a radius of 5.
      const Vec3 local = tile.transform.InverseTransformPoint(s->transform().position());
      const Vec3 off = local - s->origo;
      EXPECT_NEAR(std::sqrt(off.x * off.x + off.z * off.z), static_cast<float>(s->radius), 0.01f)
          << tile.name << " at " << tile.transform.position().x << ","
          << tile.transform.position().z;
      EXPECT_NEAR(off.y, 0.f, 0.01f);
      const MeshRenderer* m = s->GetComponent<MeshRenderer>();
      ASSERT_NE(m, nullptr);
      // Meshes are told apart by address, so stones sharing one mesh count as a single shape.
      shapes.insert(m->mesh.get());
    }
    EXPECT_GT(shapes.size(), 1u) << "the stones are not all of one shape";
  }
  EXPECT_GT(rings, 0) << "some grove tile is among the stored copies";
}

TEST(StageContent, TheDevelopersStartTileReplacesTheStarterOnlyWhereAStageHasIt) {
  EXPECT_TRUE(IsStageTileName("scrapyard"));
  EXPECT_FALSE(IsStageTileName("nowhere"));
  // The choice lives outside any World: it is set before one exists and outlasts the one below.
  content::SetStarterTile("scrapyard");
  {
    World world(5);
    world.CreateObject("Car").tag = "Player";
    // Stage 4 has a scrapyard among its tiles and stage 0 does not, which gives both outcomes
    // under one setting.
    GameObject* shop = content::CreateStage(world, 4);
    ASSERT_NE(shop, nullptr);
    world.Frame(0.05);
    const StagePopulate* starter = StagePooler::current()->starteri->GetComponent<StagePopulate>();
    EXPECT_EQ(starter->specialID, "SCRAPYARD");
    EXPECT_NE(content::StarterSpot(4), Vec3{0.f}) << "the car starts by the rumbler";
    EXPECT_EQ(content::StarterSpot(0), Vec3{0.f}) << "the mall has no scrapyard";
  }
  // An empty name clears the choice, so later tests get the ordinary starter, and stage 4's spot
  // must return to the origin.
  content::SetStarterTile("");
  EXPECT_EQ(content::StarterSpot(4), Vec3{0.f});
}

TEST(StageContent, StageIndexesOutsideTheEightAreRefused) {
  World world(5);
  // -1 and 8 are the nearest indexes on either side of the valid 0 to 7. CreateStage answers them
  // with null, whereas StageLookOf falls back to the rounds look for 99.
  EXPECT_EQ(content::CreateStage(world, -1), nullptr);
  EXPECT_EQ(content::CreateStage(world, 8), nullptr);
  EXPECT_STREQ(StageLookOf(99).name, "ROUNDS");
  EXPECT_EQ(StageLookOf(7).roundGrounds.size() > 1, true) << "the rounds stage changes colour";
}

}  // namespace
}  // namespace pursuit::testing
