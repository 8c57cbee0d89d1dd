// Every stage can be driven for as long as the car lasts. The whole game runs
// headless as the quick start plays it (the game scene with the stage's tiles,
// its pursuers and spawners) with the built-in driver wandering along the roads
// and a car that cannot be wrecked, until the car has entered fifty different
// tiles. The tiles made when the stage was laid must be the only ones: none is
// made or destroyed while driving, every placed tile sits on the 66-unit grid,
// no two share a place, and the pooler's taken places are exactly the placed
// tiles.
//
// One world drives all eight stages one after another (a restart lays the next
// stage), so the managers, sounds and car and pursuer templates are made once.
// Nothing that only draws or sounds is in the world: no renderer, interface or
// audio system, and the blasts' debris chunks are switched off.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>
#include <utility>
#include <vector>

#include "engine/store/prefs.h"
#include "headless_game.h"
#include "progress/general_manager.h"
#include "progress/pref_keys.h"
#include "world/effects/debris_boxes.h"
#include "world/stage_pooler.h"
#include "world/stage_populate.h"

namespace pursuit::testing {
namespace {

using Cell = std::pair<int, int>;
constexpr int kTilesWanted = 50;
constexpr double kMaxRunSeconds = 300.0;  // the driver needs some 150 to 200

struct StageDrive {
  int tiles = 0;         // distinct tiles entered
  double seconds = 0.0;  // game time of the run until then
  bool wrecked = false;
};

class EndlessRig {
 public:
  EndlessRig() {
    input = &AddHeadlessServices(world, {.interface = false, .renderer = false, .audio = false});
    EXPECT_TRUE(LoadQuickStart(world, 0));
    // Five wrecks by one wrecking ball unlock this car, and an unlock is shown
    // off at the next load instead of starting the run: have it already.
    if (GeneralManager* general = GeneralManager::Instance()) general->Unlock("TV VAN");
    Prefs::DeleteKey(pref::kUnlockedSomething);
    pilot.wander = true;
  }

  void Frame() {
    KeepPlayerCarWhole();
    PlayFrame(world, *input, &pilot);
  }

  // A fresh run on `stage` (the scene reloads and the run starts by itself).
  bool StartOn(int stage) {
    if (GameManager* gm = GameManager::Instance(); gm && GeneralManager::Instance()) {
      GeneralManager::Instance()->setCurrentStageIndex(stage);
      gm->Restart();
    }
    for (int i = 0; i < 120; ++i) {
      // A car won on the last stage (surviving there long enough, a set piece
      // woken) would be shown off at this load instead of starting the run.
      Prefs::DeleteKey(pref::kUnlockedSomething);
      Frame();
      const GameManager* gm = GameManager::Instance();
      if (gm && gm->run().gameStarted && StagePooler::current()) return true;
    }
    return false;
  }

  // The tiles the stage owns (its root's children: the starter and every copy),
  // all made when it was laid.
  std::vector<ObjectRef> Tiles(const StagePooler& pooler) const {
    std::vector<ObjectRef> out;
    for (GameObject* child : pooler.gameObject().children()) {
      if (child->GetComponent<StagePopulate>()) out.emplace_back(child);
    }
    return out;
  }

  // Placed tiles on the grid, one a place, matching the pooler's taken places.
  void ExpectTilesInOrder(const StagePooler& pooler, const std::vector<ObjectRef>& tiles) {
    std::set<Cell> placed;
    const float size = static_cast<float>(pooler.gridSize);
    for (const ObjectRef& r : tiles) {
      const GameObject* tile = r.get();
      ASSERT_NE(tile, nullptr) << "a tile of the stage was destroyed";
      if (!tile->activeSelf()) continue;
      const Vec3 at = tile->transform.position();
      const float gx = at.x / size, gz = at.z / size;
      EXPECT_NEAR(gx, std::round(gx), 1e-4f) << tile->name;
      EXPECT_NEAR(gz, std::round(gz), 1e-4f) << tile->name;
      EXPECT_EQ(at.y, 0.f) << tile->name;
      const Cell cell{static_cast<int>(std::lround(gx)), static_cast<int>(std::lround(gz))};
      EXPECT_TRUE(placed.insert(cell).second)
          << "two tiles at " << cell.first << "," << cell.second;
    }
    std::set<Cell> taken;
    for (Vec2 p : pooler.takenGridPoints) {
      taken.insert(
          {static_cast<int>(std::lround(p.x / size)), static_cast<int>(std::lround(p.y / size))});
    }
    EXPECT_EQ(taken, placed);
  }

  StageDrive Drive(int stage) {
    StageDrive out;
    if (!StartOn(stage)) {
      ADD_FAILURE() << "no run started on stage " << stage;
      return out;
    }
    StagePooler* pooler = StagePooler::current();
    GameManager* gm = GameManager::Instance();
    // The chunks of a blast only draw, and rebuilding their mesh every frame is
    // the most of a crowded frame here: they stay still in this world.
    for (DebrisBoxes* debris : world.FindObjectsOfType<DebrisBoxes>(true))
      debris->SetEnabled(false);
    const std::vector<ObjectRef> tiles = Tiles(*pooler);
    const size_t children = pooler->gameObject().children().size();
    EXPECT_GT(tiles.size(), 36u) << "the starter and every copy are made at once";
    std::set<Cell> entered;
    const double start = world.time().time();
    const float size = static_cast<float>(pooler->gridSize);
    for (long frame = 0; world.time().time() - start < kMaxRunSeconds; ++frame) {
      Frame();
      if (StagePooler::current() != pooler || GameManager::Instance() != gm) {
        ADD_FAILURE() << "the scene was reloaded during the run";
        break;
      }
      out.wrecked = out.wrecked || gm->run().gameOver;
      const Vec2 latest = pooler->getLatestTileLocation();
      entered.insert({static_cast<int>(std::lround(latest.x / size)),
                      static_cast<int>(std::lround(latest.y / size))});
      // Tiles are checked every 0.29 s; a look every quarter second sees each state.
      if (frame % 15 == 0) {
        EXPECT_EQ(pooler->gameObject().children().size(), children)
            << "a tile was made or destroyed";
        ExpectTilesInOrder(*pooler, tiles);
        if (::testing::Test::HasFailure()) break;
      }
      if (static_cast<int>(entered.size()) >= kTilesWanted) break;
    }
    ExpectTilesInOrder(*pooler, tiles);
    // No tile anywhere else: every tile in the world is one of the stage's own.
    EXPECT_EQ(world.FindObjectsOfType<StagePopulate>(true).size(), tiles.size());
    out.tiles = static_cast<int>(entered.size());
    out.seconds = world.time().time() - start;
    return out;
  }

  World world{1};
  Input* input = nullptr;
  Autopilot pilot;
};

TEST(EndlessStage, EveryStageDrivesOnOverFiftyTilesWithTheTilesItWasLaidWith) {
  EndlessRig rig;
  for (int stage = 0; stage < 8; ++stage) {
    SCOPED_TRACE(stage);
    const StageDrive d = rig.Drive(stage);
    std::printf("stage %d: %d tiles in %.1f s of game time\n", stage, d.tiles, d.seconds);
    EXPECT_GE(d.tiles, kTilesWanted);
    EXPECT_FALSE(d.wrecked) << "the car was kept alive";
    if (::testing::Test::HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace pursuit::testing
