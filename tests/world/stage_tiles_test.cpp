// The endless stage grid: which places a tile fills when the car enters it, which
// tiles go when the car has moved on, the tiles handed out once per stage, and
// tile reuse without allocating.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "content/stages/stage_builder.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"
#include "vehicles/car_manager.h"
#include "allocation_counter.h"
#include "world/stage_pooler.h"
#include "world/stage_populate.h"

namespace pursuit::testing {
namespace {

using Cell = std::pair<int, int>;
using Cells = std::set<Cell>;

// Counts the activations of a tile copy.
class Uses : public Cloneable<Uses> {
 public:
  int count = 0;
  void OnEnable() override { ++count; }
};

// A world with a bare stage (tiles of one basic kind plus uncommon and special
// kinds) and a car tagged as the player's, driven tile by tile.
struct GridRig {
  explicit GridRig(int count = 36, int uncommon = 0, int special = 0, uint64_t seed = 3) : world(seed) {
    car = &world.CreateObject("Car");
    car->tag = "Player";
    GameObject& root = world.CreateObject("Stage");
    root.SetActive(false);
    pooler = &root.AddComponent<StagePooler>();
    pooler->count = count;
    GameObject& starter = Tile("Starter");
    starter.GetComponent<StagePopulate>()->starterPiece = true;
    pooler->starterPiece = &starter;
    pooler->variousPieces.emplace_back(&Tile("Basic"));
    for (int i = 0; i < uncommon; ++i) pooler->uncommonPieces.emplace_back(&Tile("Uncommon"));
    for (int i = 0; i < special; ++i) pooler->uniquePieces.emplace_back(&Tile("Special"));
    root.SetActive(true);
    Run(0.1);
  }
  GameObject& Tile(const char* name) {
    GameObject& t = world.CreateTemplate(name);
    t.AddComponent<StagePopulate>();
    t.AddComponent<Uses>();
    world.CreateObject("Part", &t);
    return t;
  }
  void Run(double seconds) {
    for (double t = 0.0; t < seconds - 1e-9; t += 0.05) world.Frame(0.05);
  }
  // Stays long enough for two of the tiles' checks.
  void DriveTo(Cell c) {
    car->transform.SetPosition({c.first * 66.f, 0.f, c.second * 66.f});
    Run(0.7);
  }
  Cells ActiveCells() {
    Cells out;
    for (StagePopulate* p : world.FindObjectsOfType<StagePopulate>()) {
      const Vec3 at = p->transform().position();
      out.insert({static_cast<int>(std::lround(at.x / 66.f)), static_cast<int>(std::lround(at.z / 66.f))});
    }
    return out;
  }
  Cells TakenCells() const {
    Cells out;
    for (Vec2 p : pooler->takenGridPoints) {
      out.insert({static_cast<int>(std::lround(p.x / 66.f)), static_cast<int>(std::lround(p.y / 66.f))});
    }
    return out;
  }

  World world;
  GameObject* car = nullptr;
  StagePooler* pooler = nullptr;
};

Cells Block(int x0, int x1, int z0, int z1) {
  Cells out;
  for (int x = x0; x <= x1; ++x) {
    for (int z = z0; z <= z1; ++z) out.insert({x, z});
  }
  return out;
}

struct FillCase {
  const char* name;
  std::vector<Cell> path;  // tiles entered, in order
  Cells expected;          // tiles placed afterwards
  Cell latest;
};

TEST(StageGrid, EnteringTilesFillsTheirNeighbourhoodAndDropsFarTiles) {
  Cells farAlongX = Block(2, 4, -1, 1);
  farAlongX.insert({0, 0});
  const FillCase cases[] = {
      {"first frame fills the origin's eight neighbours", {}, Block(-1, 1, -1, 1), {0, 0}},
      {"one tile along x: three new at x=2, three gone at x=-1", {{1, 0}}, Block(0, 2, -1, 1), {1, 0}},
      {"then one along z: the row z=-1 goes", {{1, 0}, {1, 1}}, Block(0, 2, 0, 2), {1, 1}},
      {"back to the start: holes refilled, x=2 gone", {{1, 0}, {0, 0}}, Block(-1, 1, -1, 1), {0, 0}},
      {"a diagonal step keeps the shared corner", {{1, 1}}, Block(0, 2, 0, 2), {1, 1}},
      {"far along x: the starter stays", {{1, 0}, {2, 0}, {3, 0}}, farAlongX, {3, 0}},
  };
  for (const FillCase& c : cases) {
    SCOPED_TRACE(c.name);
    GridRig rig;
    for (Cell step : c.path) rig.DriveTo(step);
    rig.Run(0.7);
    EXPECT_EQ(rig.ActiveCells(), c.expected);
    EXPECT_EQ(rig.TakenCells(), c.expected) << "taken places match the placed tiles";
    const Vec2 latest = rig.pooler->getLatestTileLocation();
    EXPECT_EQ((Cell{static_cast<int>(latest.x / 66.f), static_cast<int>(latest.y / 66.f)}), c.latest);
    ASSERT_TRUE(rig.pooler->starteri);
    EXPECT_EQ(rig.pooler->starteri->name, "STARTER_GROUND_ZERO");
    EXPECT_TRUE(rig.pooler->starteri->activeSelf());
  }
}

TEST(StageGrid, TilesAreNamedByTheirGridPlaceAndTurnedByQuarters) {
  GridRig rig;
  rig.DriveTo({-1, 0});
  for (StagePopulate* p : rig.world.FindObjectsOfType<StagePopulate>()) {
    if (p->starterPiece) continue;
    const Vec3 at = p->transform().position();
    const std::string want =
        "stage_" + std::to_string(int(at.x / 66.f)) + "_" + std::to_string(int(at.z / 66.f));
    EXPECT_EQ(p->gameObject().name, want);
    const float yaw = p->transform().eulerAngles().y;
    const float quarters = yaw / 90.f;
    EXPECT_NEAR(quarters, std::round(quarters), 1e-3) << yaw;
  }
}

TEST(StageGrid, AllBasicTilesInUseLeavesPlacesEmptyUntilALaterArrival) {
  GridRig rig(4);
  EXPECT_EQ(rig.ActiveCells().size(), 5u) << "starter and the four copies";
  EXPECT_EQ(rig.pooler->GetStagePiece(), nullptr);
  // Moving on frees copies; re-entering the start refills its holes.
  rig.DriveTo({0, 1});
  rig.DriveTo({0, 2});
  rig.DriveTo({0, 0});
  const Cells now = rig.ActiveCells();
  EXPECT_EQ(now.size(), 5u);
  EXPECT_TRUE(now.count({0, 0}));
  for (Cell c : now) EXPECT_LE(std::abs(c.first) + std::abs(c.second), 2) << c.first << "," << c.second;
}

TEST(StageGrid, UncommonAndSpecialTilesAreHandedOutAtMostOnce) {
  GridRig rig(36, 3, 2, 11);
  GameObject& cars = rig.world.CreateObject("CarManager");
  auto& carManager = cars.AddComponent<CarManager>();
  carManager.specialTileRate = 1;
  carManager.specialTileAt = 0.f;
  const std::vector<ObjectRef> uncommon = rig.pooler->uncommonStagePieces;
  const std::vector<ObjectRef> special = rig.pooler->specialPieces;
  ASSERT_EQ(uncommon.size(), 3u);
  ASSERT_EQ(special.size(), 2u);
  // A long drive back and forth over many places, well past the uncommon delay,
  // so that every once-only tile is handed out, removed and never comes back.
  for (int lap = 0; lap < 3; ++lap) {
    for (int x = 0; x <= 8; ++x) rig.DriveTo({x, 2 * lap});
    for (int x = 8; x >= 0; --x) rig.DriveTo({x, 2 * lap + 1});
  }
  for (int x = 0; x <= 8; ++x) rig.DriveTo({x, 0});
  for (const auto* list : {&uncommon, &special}) {
    for (const ObjectRef& r : *list) {
      ASSERT_TRUE(r);
      EXPECT_EQ(r->GetComponent<Uses>()->count, 2) << "woken once when made, placed once";
    }
  }
  EXPECT_TRUE(rig.pooler->uncommonStagePieces.empty());
  EXPECT_TRUE(rig.pooler->specialPieces.empty());
  EXPECT_EQ(rig.pooler->GetStagePiece() != nullptr, true) << "basic tiles still come";
}

TEST(StageGrid, AFarTileWaitingForAVisitIsKeptForItsWaitingTime) {
  GridRig rig;
  GameObject* far = rig.pooler->GetStagePiece();
  ASSERT_NE(far, nullptr);
  auto* populate = far->GetComponent<StagePopulate>();
  populate->waitForVisit = true;
  populate->waitingTime = 3;
  far->transform.SetPosition({66.f * 5, 0.f, 0.f});
  far->SetActive(true);
  rig.pooler->AddGridPoint(66.f * 5, 0.f);
  rig.Run(2.5);
  EXPECT_TRUE(far->activeSelf()) << "still within its waiting time";
  rig.Run(1.2);
  EXPECT_FALSE(far->activeSelf()) << "the wait ends at one check, removal comes at the next";
  EXPECT_FALSE(rig.pooler->isTaken(66.f * 5, 0.f));
  EXPECT_FALSE(populate->waitForVisit) << "the wait is over for good";
}

TEST(StageGrid, TheOriginStaysTakenForGood) {
  GridRig rig;
  rig.pooler->RemoveGridPoint(0.f, 0.f);
  EXPECT_TRUE(rig.pooler->isTaken(0.f, 0.f));
  EXPECT_TRUE(rig.pooler->isTaken(0.000001f, -0.000001f));
  rig.pooler->AddGridPoint(132.f, 66.f);
  rig.pooler->AddGridPoint(132.f, 66.f);
  rig.pooler->RemoveGridPoint(132.f, 66.f);
  EXPECT_FALSE(rig.pooler->isTaken(132.f, 66.f)) << "a point is listed once";
}

TEST(StageGrid, TilesComingAndGoingAllocateNothing) {
  GridRig rig;
  const std::vector<Cell> loop{{1, 0}, {2, 0}, {2, 1}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {0, 0}};
  for (int warm = 0; warm < 3; ++warm) {
    for (Cell c : loop) rig.DriveTo(c);
  }
  const size_t stored = rig.pooler->storedCount();
  StartCountingAllocations();
  for (Cell c : loop) rig.DriveTo(c);
  const size_t allocations = StopCountingAllocations();
  EXPECT_EQ(allocations, 0u);
  EXPECT_EQ(rig.pooler->storedCount(), stored) << "no tile made or destroyed";
  EXPECT_EQ(rig.ActiveCells(), Block(-1, 1, -1, 1));
}

// The same with a real stage (ground, roads, merged props, breakables, decoration)
// and the renderer: placing and removing tiles makes nothing on the heap. The
// physics is left out here: its bodies are rebuilt by the physics world whenever
// a collider comes back, which is the physics world's own business.
TEST(StageGrid, RealStageTilesComingAndGoingAllocateNothing) {
  World world(3);
  world.AddSystem<RenderSystem>(world);
  GameObject& car = world.CreateObject("Car");
  car.tag = "Player";
  ASSERT_NE(content::CreateStage(world, 0), nullptr);
  const std::vector<Cell> loop{{1, 0}, {2, 0}, {2, 1}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {0, 0}};
  auto drive = [&] {
    for (Cell c : loop) {
      car.transform.SetPosition({c.first * 66.f, 0.f, c.second * 66.f});
      for (int i = 0; i < 14; ++i) world.Frame(0.05);
    }
  };
  for (int warm = 0; warm < 3; ++warm) drive();
  StartCountingAllocations();
  drive();
  EXPECT_EQ(StopCountingAllocations(), 0u);
}

}  // namespace
}  // namespace pursuit::testing
