#include "content/stages/stage_builder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "content/cast/air_units.h"
#include "content/items/item_templates.h"
#include "content/stages/stage_content.h"
#include "content/stages/stage_setpieces.h"
#include "content/stages/stage_shapes.h"
#include "content/trophies/trophy_content.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/box_mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "world/collision_layers.h"
#include "world/destroy_delay_paused.h"
#include "world/ground_manager.h"
#include "world/ground_part.h"
#include "world/remove_anim.h"
#include "world/stage_pooler.h"
#include "world/stage_populate.h"

namespace pursuit::content {

namespace {

// --- what each kind of quarter holds ------------------------------------------------
// Positions (u, v) are in the +x+z quarter and mirrored into the others; the roads
// take |x| < 5 and |z| < 5, so everything stays between 6 and 32.
enum class Role { Tall, Low, AltLow, Break, LateBreak, Ramp };
struct Slot {
  float u, v, w, d, height;  // height as a share of the stage's tall height
  Role role;
};
constexpr Slot kTall[] = {
    {19, 19, 16, 16, 1.f, Role::Tall}, {8, 8, 0, 0, 0, Role::Break}, {8, 30, 0, 0, 0, Role::Break}};
constexpr Slot kLow[] = {{13, 13, 6, 6, .5f, Role::Low},
                         {25, 13, 6, 6, .6f, Role::AltLow},
                         {13, 25, 6, 6, .55f, Role::AltLow},
                         {25, 25, 6, 6, .5f, Role::Low},
                         {7.5f, 19, 0, 0, 0, Role::Break}};
constexpr Slot kMixed[] = {{23, 23, 11, 11, .7f, Role::Tall},
                           {11, 24, 5, 5, .5f, Role::Low},
                           {24, 11, 5, 5, .5f, Role::AltLow},
                           {9, 9, 0, 0, 0, Role::Break},
                           {14, 14, 0, 0, 0, Role::Break}};
constexpr Slot kOpen[] = {{12, 12, 0, 0, 0, Role::Break},
                          {26, 14, 0, 0, 0, Role::Break},
                          {14, 26, 0, 0, 0, Role::Break},
                          {28, 28, 5, 5, .5f, Role::AltLow}};
constexpr Slot kRamp[] = {{19, 16, 0, 0, 0, Role::Ramp},
                          {16, 29, 0, 0, 0, Role::LateBreak},
                          {19, 29, 0, 0, 0, Role::LateBreak},
                          {22, 29, 0, 0, 0, Role::LateBreak},
                          {9, 9, 0, 0, 0, Role::Break}};

std::span<const Slot> SlotsOf(QuadFill f) {
  switch (f) {
    case QuadFill::Tall:
      return kTall;
    case QuadFill::Low:
      return kLow;
    case QuadFill::Mixed:
      return kMixed;
    case QuadFill::Open:
      return kOpen;
    case QuadFill::Ramp:
      return kRamp;
  }
  return kOpen;
}

// The middle of an open +x+z quarter: clear of its props and of the roads.
constexpr Vec3 kTrophySpot{20.f, 0.f, 20.f};

constexpr std::array<Vec2, 4> kQuarterSigns{Vec2{1, 1}, Vec2{-1, 1}, Vec2{-1, -1}, Vec2{1, -1}};

// A ramp: a pitched slab rising along +z from `foot` to about 2.2 units.
constexpr float kRampLength = 10.f, kRampWidth = 7.f, kRampPitch = 13.f;
// Thick enough to reach below the ground under the slab's high end (2.25 up).
constexpr float kRampBaseDepth = 2.4f;

MaterialPtr PlainMaterial() {
  static MaterialPtr m = MakeMaterial(kWhite);
  return m;
}

// Shared meshes of one stage: the ground slab, the roads and each breakable.
struct StageMeshes {
  MeshPtr ground, roads, breakable;
  MaterialPtr flash;  // one frame of it when a round repaints the ground
  ShapeBounds breakBounds;
};

StageMeshes MakeStageMeshes(const StageLook& look) {
  StageMeshes m;
  m.flash = MakeMaterial(Color{1.f, 1.f, 1.f});
  m.ground = MakeBoxMesh({static_cast<float>(kTileSize), 1.f, static_cast<float>(kTileSize)});
  BoxMeshBuilder roads;
  const float half = kTileSize * 0.5f;
  roads.AddBox({0, 0.02f, 0}, {static_cast<float>(kTileSize), 0.04f, kRoadWidth}, look.road);
  roads.AddBox({0, 0.02f, 0}, {kRoadWidth, 0.04f, static_cast<float>(kTileSize)}, look.road);
  // Dashes along both roads, kept off the crossing; a dash never crosses the edge.
  for (float t = -half + 3.f; t < half - 1.f; t += 7.f) {
    if (std::abs(t) < kRoadWidth * 0.5f + 2.f) continue;
    roads.AddBox({t, 0.05f, 0}, {3.f, 0.02f, 0.4f}, look.roadLine);
    roads.AddBox({0, 0.05f, t}, {0.4f, 0.02f, 3.f}, look.roadLine);
  }
  m.roads = roads.Build("Roads");
  BoxMeshBuilder b;
  m.breakBounds = AddShape(b, look.breakShape, Vec3{0.f}, {1.6f, 1.6f}, 1.6f, look, 0);
  m.breakable = b.Build("Breakable");
  return m;
}

GameObject& AddBreakable(World& world, GameObject& tile, const StageMeshes& meshes, Vec3 at,
                         const char* name) {
  GameObject& go = world.CreateObject(name, &tile);
  go.SetLayer(kPropLayer);
  go.transform.SetLocalPosition(at);
  go.AddComponent<MeshRenderer>(meshes.breakable, PlainMaterial());
  auto& box = go.AddComponent<BoxCollider>();
  box.center = meshes.breakBounds.center;
  box.size = meshes.breakBounds.size;
  auto& rb = go.AddComponent<Rigidbody>();
  rb.mass = 2.f;
  // Its mass sits in its box, which then is its body's only shape: a prop knocked
  // over tumbles about its middle, and the physics needs no compound shape for it.
  rb.centerOfMass = box.center;
  go.AddComponent<RemoveAnim>();
  return go;
}

void AddRamp(World& world, GameObject& tile, BoxMeshBuilder& props, Vec3 foot, float yaw) {
  const Quat turn = QuatFromEuler({0.f, yaw, 0.f}) * QuatFromEuler({-kRampPitch, 0.f, 0.f});
  const float rise = std::sin(glm::radians(kRampPitch)) * kRampLength * 0.5f;
  const Vec3 centre =
      foot + QuatFromEuler({0.f, yaw, 0.f}) * Vec3{0.f, rise - 0.2f, kRampLength * 0.5f};
  const Vec3 size{kRampWidth, 0.4f, kRampLength};
  props.AddBox(BoxPart{centre, size, turn, Color{0.95f, 0.75f, 0.2f}});
  // Stripes on the slope so the jump reads from above.
  for (float s : {-0.3f, 0.f, 0.3f}) {
    props.AddBox(BoxPart{centre + turn * Vec3{0.f, 0.22f, s * kRampLength},
                         {kRampWidth, 0.05f, 1.f},
                         turn,
                         Color{0.2f, 0.2f, 0.2f}});
  }
  GameObject& ramp = world.CreateObject("Ramp", &tile);
  ramp.SetLayer(kGroundLayer);
  ramp.transform.SetLocalPosition(centre);
  ramp.transform.SetLocalRotation(turn);
  ramp.AddComponent<BoxCollider>().size = size;
  // The space under the slab is solid: its sides and high end are walls, so a
  // car coming at the ramp from the side or from behind meets a wall instead of
  // slipping under the slab and getting stuck there.
  // A box tilted with the slab fills the space: its top just under the slab,
  // deep enough that its underside is below the ground even at the high end.
  GameObject& base = world.CreateObject("RampBase", &tile);
  base.SetLayer(kDefaultLayer);  // like a wall: what hits it is stopped, a pursuer wrecked
  base.transform.SetLocalPosition(
      centre - turn * Vec3{0.f, size.y * 0.5f + 0.05f + kRampBaseDepth * 0.5f, 0.f});
  base.transform.SetLocalRotation(turn);
  base.AddComponent<BoxCollider>().size = {kRampWidth, kRampBaseDepth, kRampLength};
}

// The tile's pickups. An item crate stands by the road in every open quarter
// (spent once driven through, for the rest of the run); a special place keeps a
// homing pickup that sets off for the car whenever the tile is laid; on a coin
// stage two wandering coins live on every tile, back whenever the tile is laid.
void AddPickups(World& world, GameObject& tile, StagePopulate& populate, const StageLook& look,
                const TileRecipe& recipe) {
  if (look.coinStage) {
    for (const Vec2 at : {Vec2{14.f, 20.f}, Vec2{-20.f, -14.f}}) {
      populate.allChildren.emplace_back(&AddStageCoin(world, tile, at.x, at.y));
    }
    return;
  }
  for (size_t q = 0; q < 4; ++q) {
    if (recipe.quads[q] != QuadFill::Open) continue;
    // Beside the road along z, in this quarter, clear of the crossing.
    const Vec2 sign = kQuarterSigns[q];
    AddItemCrate(world, tile, sign.x * 3.f, sign.y * 22.f);
  }
  if (recipe.kind == TileKind::Special) {
    populate.allChildren.emplace_back(&AddHomingPickup(world, tile, 6.f, -6.f));
  }
}

GameObject& MakeTile(World& world, const StageLook& look, const StageMeshes& meshes,
                     const TileRecipe& recipe, int stageIndex) {
  GameObject& tile = world.CreateTemplate(std::string(look.name) + "_" + recipe.name);
  auto& populate = tile.AddComponent<StagePopulate>();
  if (recipe.specialID) {
    populate.specialEncounter = true;
    populate.specialID = recipe.specialID;
    populate.waitForVisit = true;
  }

  GameObject& ground = world.CreateObject("Ground", &tile);
  ground.SetLayer(kGroundLayer);
  ground.transform.SetLocalPosition({0.f, -0.5f, 0.f});
  ground.AddComponent<MeshRenderer>(meshes.ground, PlainMaterial()).castShadows = false;
  ground.AddComponent<GroundPart>().temp = meshes.flash;
  ground.AddComponent<BoxCollider>().size = {static_cast<float>(kTileSize), 1.f,
                                             static_cast<float>(kTileSize)};

  GameObject& roads = world.CreateObject("Roads", &tile);
  roads.AddComponent<MeshRenderer>(meshes.roads, PlainMaterial()).castShadows = false;

  BoxMeshBuilder props;
  std::vector<ShapeBounds> solids;
  GameObject& late = world.CreateObject("LateRun", &tile);
  unsigned variant = static_cast<unsigned>(stageIndex * 7 + recipe.name[0]);
  int breakCount = 0;
  for (size_t q = 0; q < 4; ++q) {
    const Vec2 sign = kQuarterSigns[q];
    for (const Slot& s : SlotsOf(recipe.quads[q])) {
      const Vec3 at{s.u * sign.x, 0.f, s.v * sign.y};
      ++variant;
      switch (s.role) {
        case Role::Tall:
          solids.push_back(AddShape(props, look.tall, at, {s.w, s.d}, look.tallHeight * s.height,
                                    look, variant));
          break;
        case Role::Low:
          solids.push_back(AddShape(props, look.lowShape, at, {s.w, s.d},
                                    std::max(3.f, look.tallHeight * s.height), look, variant));
          break;
        case Role::AltLow: {
          // Decoration that each use of the tile may leave out.
          GameObject& alt = world.CreateObject("Decor", &tile);
          alt.transform.SetLocalPosition(at);
          BoxMeshBuilder b;
          const ShapeBounds bb = AddShape(b, look.lowShape, Vec3{0.f}, {s.w, s.d},
                                          std::max(3.f, look.tallHeight * s.height), look, variant);
          alt.AddComponent<MeshRenderer>(b.Build("Decor"), PlainMaterial());
          auto& box = alt.AddComponent<BoxCollider>();
          box.center = bb.center;
          box.size = bb.size;
          populate.altObjects.emplace_back(&alt);
          break;
        }
        case Role::Break:
          populate.allChildren.emplace_back(&AddBreakable(world, tile, meshes, at, "Breakable"));
          ++breakCount;
          break;
        case Role::LateBreak:
          populate.allChildren.emplace_back(
              &AddBreakable(world, late, meshes, at, "LateBreakable"));
          break;
        case Role::Ramp:
          AddRamp(world, tile, props, at, sign.y > 0 ? 0.f : 180.f);
          break;
      }
    }
  }
  AddPickups(world, tile, populate, look, recipe);
  if (!late.children().empty()) {
    populate.specialObjects.emplace_back(&late);
  } else {
    world.Destroy(&late);
  }
  if (recipe.roadRamp) {
    // A hump on the road: up from one side, down on the other.
    AddRamp(world, tile, props, {0.f, 0.f, 11.f}, 0.f);
    AddRamp(world, tile, props, {0.f, 0.f, 31.f}, 180.f);
  }
  AddLandmark(props, solids, recipe.landmark, look);
  AddTileSetPiece(world, tile, populate, look, recipe.setPiece);
  // Special places and the jump tiles hide a trophy in their open corner.
  if (recipe.kind == TileKind::Special || recipe.roadRamp) {
    if (GameObject* trophy = AddTrophyPickup(world, tile, kTrophySpot, stageIndex))
      populate.allChildren.emplace_back(trophy);
  }
  AddLandmarkUnits(world, tile, populate, recipe.landmark);
  if (props.boxCount() > 0) {
    GameObject& body = world.CreateObject("Props", &tile);
    auto& merged = body.AddComponent<MeshRenderer>(props.Build(std::string(recipe.name) + "_props"),
                                                   PlainMaterial());
    // One blob under the whole merged mesh would shade the tile's ground from
    // edge to edge, and every car and powerup on it with it.
    merged.castShadows = false;
    for (const ShapeBounds& s : solids) {
      auto& box = body.AddComponent<BoxCollider>();
      box.center = s.center;
      box.size = s.size;
    }
  }
  (void)breakCount;
  return tile;
}

// The burst at the car when a round changes: a ring of bright tiles on the ground
// that removes itself after a second of real time (the repaint slows the game).
GameObject& MakeRoundChangeBurst(World& world, const StageLook& look) {
  GameObject& burst = world.CreateTemplate(std::string(look.name) + "_RoundChange");
  BoxMeshBuilder b;
  for (int i = 0; i < 16; ++i) {
    const float a = glm::radians(i * 22.5f);
    b.AddBox(BoxPart{{std::cos(a) * 9.f, 0.12f, std::sin(a) * 9.f},
                     {2.6f, 0.12f, 1.2f},
                     QuatFromEuler({0.f, -i * 22.5f + 90.f, 0.f}),
                     i % 2 ? look.accent : kWhite});
  }
  auto& r = burst.AddComponent<MeshRenderer>(b.Build("RoundChange"), PlainMaterial());
  r.castShadows = false;
  burst.AddComponent<DestroyDelayPaused>().delay = 1.2f;
  return burst;
}

// The stage menu's showroom on the starter's crossing: a turntable plate under
// the car and four lamps around it in the stage's colours. Shown only while the
// stage is being chosen; nothing to hit, and gone once the run starts.
GameObject& MakeShowroom(World& world, GameObject& starter, const StageLook& look) {
  GameObject& room = world.CreateObject("MenuOnly", &starter);
  BoxMeshBuilder b;
  for (float turn : {0.f, 30.f, 60.f}) {
    b.AddBox(BoxPart{
        {0.f, 0.06f, 0.f}, {8.6f, 0.08f, 8.6f}, QuatFromEuler({0.f, turn, 0.f}), look.tallA});
  }
  for (int i = 0; i < 12; ++i) {
    const float a = static_cast<float>(i) * 30.f;
    const Vec3 at{std::cos(glm::radians(a)) * 5.6f, 0.1f, std::sin(glm::radians(a)) * 5.6f};
    b.AddBox(BoxPart{
        at, {2.6f, 0.1f, 0.7f}, QuatFromEuler({0.f, 90.f - a, 0.f}), i % 2 ? look.accent : kWhite});
  }
  for (const Vec2 sign : kQuarterSigns) {
    const Vec3 foot{sign.x * 7.5f, 0.f, sign.y * 7.5f};
    b.AddBox(foot + Vec3{0.f, 2.f, 0.f}, {0.4f, 4.f, 0.4f}, look.low);
    b.AddBox(foot + Vec3{0.f, 4.2f, 0.f}, {1.2f, 0.5f, 1.2f}, kWhite);
  }
  room.AddComponent<MeshRenderer>(b.Build("Showroom"), PlainMaterial()).castShadows = false;
  room.SetActive(false);
  return room;
}

std::string& StarterTileName() {
  static std::string name;
  return name;
}

// The stage template: ground manager first, so the starter's ground finds it.
GameObject& MakeStage(World& world, int stageIndex) {
  const StageLook& look = StageLookOf(stageIndex);
  const StageMeshes meshes = MakeStageMeshes(look);
  GameObject& root = world.CreateTemplate(std::string("Stage_") + look.name);
  auto& ground = root.AddComponent<GroundManager>();
  if (look.roundGrounds.empty()) {
    ground.mats.push_back({{MakeMaterial(look.ground), MakeMaterial(look.groundVariant)}});
  } else {
    for (const auto& pair : look.roundGrounds)
      ground.mats.push_back({{MakeMaterial(pair[0]), MakeMaterial(pair[1])}});
    ground.roundChangeEffect = &MakeRoundChangeBurst(world, look);
  }
  auto& pooler = root.AddComponent<StagePooler>();
  AddStagePieces(world, root, look);
  // The starter: the first basic layout, never turned, so the run starts the same way.
  const TileRecipe* first = nullptr;
  for (const TileRecipe& r : look.tiles) {
    GameObject& t = MakeTile(world, look, meshes, r, stageIndex);
    switch (r.kind) {
      case TileKind::Basic:
        pooler.variousPieces.emplace_back(&t);
        break;
      case TileKind::Uncommon:
        pooler.uncommonPieces.emplace_back(&t);
        break;
      case TileKind::Special:
        pooler.uniquePieces.emplace_back(&t);
        break;
    }
    if (!first && r.kind == TileKind::Basic) first = &r;
  }
  const TileRecipe* chosen = nullptr;
  for (const TileRecipe& r : look.tiles) {
    if (!StarterTileName().empty() && StarterTileName() == r.name) chosen = &r;
  }
  if (chosen) {
    TileRecipe starter = *chosen;
    GameObject& s = MakeTile(world, look, meshes, starter, stageIndex);
    auto& populate = *s.GetComponent<StagePopulate>();
    populate.starterPiece = true;
    populate.menuOnly = &MakeShowroom(world, s, look);
    pooler.starterPiece = &s;
  } else if (first) {
    TileRecipe starter = *first;
    starter.name = "starter";
    starter.quads = {QuadFill::Mixed, QuadFill::Low, QuadFill::Mixed, QuadFill::Low};
    GameObject& s = MakeTile(world, look, meshes, starter, stageIndex);
    auto& populate = *s.GetComponent<StagePopulate>();
    populate.starterPiece = true;
    populate.menuOnly = &MakeShowroom(world, s, look);
    pooler.starterPiece = &s;
  }
  return root;
}

class StageCache : public Cloneable<StageCache> {
 public:
  std::array<ObjectRef, 8> stages;
};

}  // namespace

GameObject* StageTemplate(World& world, int stageIndex) {
  if (stageIndex < 0 || stageIndex >= StageCount()) return nullptr;
  GameObject* holder = world.Find("StageTemplates", true);
  StageCache* cache = holder ? holder->GetComponent<StageCache>() : nullptr;
  if (!cache) {
    GameObject& go = world.CreateObject("StageTemplates");
    go.DontDestroyOnLoad();
    cache = &go.AddComponent<StageCache>();
  }
  ObjectRef& slot = cache->stages[static_cast<size_t>(stageIndex)];
  if (!slot) slot = &MakeStage(world, stageIndex);
  return slot.get();
}

void SetStarterTile(std::string name) { StarterTileName() = std::move(name); }

Vec3 StarterSpot(int stageIndex) {
  if (StarterTileName().empty() || stageIndex < 0 || stageIndex >= StageCount()) return Vec3{0.f};
  for (const TileRecipe& r : StageLookOf(stageIndex).tiles) {
    if (StarterTileName() != r.name) continue;
    // Inside the piece's trigger, or on the road just before it.
    switch (r.setPiece) {
      case SetPiece::RockKing:
        return {2.5f, 0.f, 8.f};
      case SetPiece::Zarvocalypse:
        return {19.f, 0.f, 11.f};  // driving up onto the pad
      case SetPiece::Rumbler:
      case SetPiece::SleepingBear:
      case SetPiece::HauntedCemetery:
        return {12.f, 0.f, 0.f};
      case SetPiece::Checkpoints:
        return {0.f, 0.f, 26.f};
      // On the -z road, driving up over the piece's plate or mark.
      case SetPiece::RocketHouses:
      case SetPiece::MissileSilo:
      case SetPiece::Icicles:
      case SetPiece::Birds:
      case SetPiece::Grove:
      case SetPiece::Minefield:
        return {0.f, 0.f, -30.f};
      case SetPiece::DanceFloor:
        return {0.f, 0.f, -8.f};
      case SetPiece::SpearTraps:
      case SetPiece::SpeedLanes:
        return {0.f, 0.f, 6.f};
      default:
        return Vec3{0.f};
    }
  }
  return Vec3{0.f};
}

GameObject* CreateStage(World& world, int stageIndex) {
  GameObject* tmpl = StageTemplate(world, stageIndex);
  if (!tmpl) return nullptr;
  GameObject* stage = world.Instantiate(*tmpl, Vec3{0.f}, Quat{1.f, 0.f, 0.f, 0.f});
  if (stage) stage->name = "Stage";
  return stage;
}

}  // namespace pursuit::content
