// A warp zone's arena in the small driving world, entered through the game
// manager as a portal enters it: a fixed layout of two items and one obstacle
// and a table of tap sequences (win, wall, obstacle, time out), then the clock's
// bonus, the crash that stands over an item touched in the same frame, the stored
// wins, the rare visits and their cars, the portal spawner, and the built-in
// driver going through a portal and playing the arena.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "content/effects/effect_templates.h"
#include "effects/portal_spawner.h"
#include "effects/warp_player_ctrl.h"
#include "effects/warp_zone_ctrl.h"
#include "effects/warp_zone_portal.h"
#include "enemies/enemy_fixture.h"
#include "game/autopilot.h"
#include "game/run_summary.h"
#include "progress/pref_keys.h"
#include "support/run_state_access.h"

namespace pursuit::testing {
namespace {

// Cell centres of the 6 x 6 arena (62 units, cells of 10.33).
constexpr float kNear = 62.f / 12.f, kFar = 3.f * 62.f / 12.f;
constexpr Vec3 kArenaAt{0.f, 300.f, 0.f};

class WarpZoneArena : public EnemyFixture {
 protected:
  void SetUp() override {
    StartRun();
    // Kept switched off like the game's blast templates.
    GameObject& boom = world.CreateTemplate("Boom");
    boom.SetActive(false);
    arena = &content::effects::MakeWarpZoneArena(world, "WarpZone", kArenaAt, &boom);
    zone = arena->GetComponent<WarpZoneCtrl>();
    // Two items and one obstacle kind, one obstacle: the layout below.
    for (size_t i = 2; i < zone->warpItems.size(); ++i) SetActive(zone->warpItems[i], false);
    zone->warpItems.resize(2);
    zone->obstacleTemplates.resize(1);
    zone->minObstacleCount = 1;
    zone->maxObstacleCount = 2;
    gm()->warpZones = {arena};
  }

  // In through the game manager; the fixed layout placed before the car starts
  // (on an ordinary visit: a rare one has an obstacle more and one item).
  void Enter(bool layout = true) {
    gm()->EnterWarpZone(true);
    for (int i = 0; i < 100 && !arena->activeSelf(); ++i) Frame();
    ASSERT_TRUE(arena->activeSelf());
    if (layout) {
      ASSERT_FALSE(zone->isRareTime);
      ASSERT_EQ(zone->warpObs.size(), 1u);
      Place(*zone->warpItems[0].get(), {kNear, 1.2f, kFar});  // two cells ahead
      Place(*zone->warpItems[1].get(), {-kFar, 1.2f, kFar});  // then two to the left
      Place(*zone->warpObs[0].get(), {-kFar, 0.f, -kNear});   // two cells to the left
    }
    for (int i = 0; i < 100 && !zone->started; ++i) Watch(Hold{});
    ASSERT_TRUE(zone->started);
  }
  void Place(GameObject& go, Vec3 local) {
    go.SetActive(false);
    go.transform.SetPosition(kArenaAt + local);
    go.SetActive(true);
  }
  void Watch(const Hold& hold) {
    Frame(hold);
    messages.insert(zone->message());
  }
  static Hold Tap(int direction) {
    return Hold{{}, {{direction > 0 ? 1000.f : 200.f, 360.f}}, {true}};
  }

  GameObject* arena = nullptr;
  WarpZoneCtrl* zone = nullptr;
  std::set<std::string> messages;
};

struct TapCase {
  const char* name;
  std::map<int, int> taps;  // frame after the start -> +1 right, -1 left
  const char* verdict;
  int collected;
};

// Right turns round the empty cells beside the start, never touching anything.
std::map<int, int> Circling() {
  std::map<int, int> taps;
  for (int side = 1; side < 20; ++side) taps[1 + static_cast<int>(side * 23.48f + 0.5f)] = 1;
  return taps;
}

TEST_F(WarpZoneArena, TapSequencesAgainstAFixedLayout) {
  const TapCase cases[] = {
      {"both items: ahead, then left", {{48, -1}}, "SUCCESS!", 2},
      {"straight on into the far wall", {}, "FAILED", 1},
      {"left at once into the obstacle", {{1, -1}}, "FAILED", 0},
      {"circling until the time is up", Circling(), "TIME'S UP!", 0},
  };
  for (const TapCase& c : cases) {
    SCOPED_TRACE(c.name);
    Prefs::SetInt(pref::kWarpZoneWins, 0);
    messages.clear();
    Enter();
    const bool hadItem = gm()->isItemPicked();
    int frame = 0;
    while (arena->activeSelf() && frame < 600) {
      ++frame;
      const auto tap = c.taps.find(frame);
      Watch(tap == c.taps.end() ? Hold{} : Tap(tap->second));
      if (zone->started) {
        ASSERT_LT(zone->timeLeft(), zone->duration + 1e-3f);
      }
    }
    EXPECT_FALSE(arena->activeSelf()) << "the arena did not close";
    EXPECT_TRUE(messages.count(c.verdict)) << "no " << c.verdict;
    EXPECT_EQ(zone->collected, c.collected);
    const bool won = std::string(c.verdict) == "SUCCESS!";
    EXPECT_EQ(zone->playerDidWin, won);
    EXPECT_EQ(Prefs::GetInt(pref::kWarpZoneWins), won ? 1 : 0);
    EXPECT_FALSE(gm()->isInsideWarpZone());
    if (won) {
      EXPECT_TRUE(gm()->isItemPicked()) << "a win gives a powerup";
      EXPECT_FALSE(zone->warpObs[0]->activeSelf()) << "a win blows up the obstacles";
      EXPECT_NE(world.Find("Boom"), nullptr) << "with a blast where each stood";
    } else {
      EXPECT_EQ(gm()->isItemPicked(), hadItem);
    }
    if (std::string(c.verdict) == "FAILED") {
      EXPECT_TRUE(messages.count("3")) << "no countdown after the crash";
    }
    // Back in the chase for the next case.
    for (int i = 0; i < 5; ++i) Frame();
  }
}

TEST_F(WarpZoneArena, AnItemAddsToTheClockButNeverBeyondTheFullTime) {
  Enter();
  zone->collectGoal = 10;  // no win from the calls below
  Frames(7);
  const float left = zone->timeLeft();
  ASSERT_GT(left, zone->duration - 0.5f);
  zone->Collected();
  EXPECT_NEAR(zone->timeLeft(), zone->duration, 1e-4f) << "6.7 s left leaves 6.85, not 7.1";
  Frames(40);
  const float later = zone->timeLeft();
  zone->Collected();
  EXPECT_NEAR(zone->timeLeft(), later + WarpZoneCtrl::kCollectBonus, 1e-4f);
}

TEST_F(WarpZoneArena, ACrashStandsOverTheLastItemTouchedInTheSameFrame) {
  Prefs::SetInt(pref::kWarpZoneWins, 0);
  Enter();
  Frames(3);
  zone->Collected();
  // The wall and the last item heard in one physics step, before the update.
  zone->player->GetComponent<WarpPlayerCtrl>()->crashed = true;
  zone->Collected();
  Watch(Hold{});
  EXPECT_EQ(zone->message(), "FAILED");
  for (int i = 0; i < 200 && arena->activeSelf(); ++i) Watch(Hold{});
  EXPECT_FALSE(zone->playerDidWin);
  EXPECT_EQ(Prefs::GetInt(pref::kWarpZoneWins), 0);
}

TEST_F(WarpZoneArena, AWinIsStoredOnTopOfTheEarlierOnes) {
  Prefs::SetInt(pref::kWarpZoneWins, 9);
  Enter(false);
  Frames(3);
  for (int i = 0; i < zone->collectGoal; ++i) zone->Collected();
  Watch(Hold{});
  EXPECT_EQ(zone->message(), "SUCCESS!");
  EXPECT_EQ(Prefs::GetInt(pref::kWarpZoneWins), 10);
}

TEST_F(WarpZoneArena, ARareVisitWonUnlocksTheCarOfItsItem) {
  Prefs::SetInt(pref::kWarpZoneWins, 8);
  general().Unlock(WarpZoneCtrl::kRareCars[1]);
  ASSERT_FALSE(general().isUnlocked(WarpZoneCtrl::kRareCars[0]));
  // Visits until a rare one (about one in 17); with the second car found, the
  // rare item is always the first car's.
  for (int i = 0; i < 400 && !zone->isRareTime; ++i) {
    arena->SetActive(false);
    arena->SetActive(true);
  }
  ASSERT_TRUE(zone->isRareTime);
  EXPECT_EQ(zone->chosenRareItem, 0);
  for (int i = 0; i < 100 && !zone->started; ++i) Watch(Hold{});
  zone->Collected();
  EXPECT_FALSE(general().isUnlocked(WarpZoneCtrl::kRareCars[0])) << "unlocked before the win";
  Watch(Hold{});
  EXPECT_EQ(zone->message(), "SUCCESS!");
  EXPECT_TRUE(general().isUnlocked(WarpZoneCtrl::kRareCars[0]));
  EXPECT_EQ(gm()->run().warpWins, 1);
}

TEST_F(WarpZoneArena, AnArenaOpenedAfterGameOverLeavesAtOnce) {
  EditRun(*gm()).gameOver = true;
  arena->SetActive(true);
  EXPECT_FALSE(arena->activeSelf());
  EXPECT_FALSE(zone->started);
}

TEST_F(WarpZoneArena, RareVisitsOnlyAfterMoreThanSevenWins) {
  auto rareVisits = [&](int wins, int visits) {
    Prefs::SetInt(pref::kWarpZoneWins, wins);
    int rare = 0;
    for (int i = 0; i < visits; ++i) {
      arena->SetActive(true);
      if (zone->isRareTime) {
        ++rare;
        EXPECT_EQ(zone->collectGoal, 1);
        EXPECT_TRUE(zone->rareItems[static_cast<size_t>(zone->chosenRareItem)]->activeSelf());
        EXPECT_FALSE(zone->warpItems[0]->activeSelf());
      }
      arena->SetActive(false);
    }
    return rare;
  };
  EXPECT_EQ(rareVisits(7, 400), 0);
  const int rare = rareVisits(8, 1000);
  EXPECT_GT(rare, 30);
  EXPECT_LT(rare, 100);
}

class PortalSpawning : public WarpZoneArena {
 protected:
  PortalSpawner& Spawner(int copies) {
    GameObject& go = world.CreateObject("PortalSpawner");
    go.SetActive(false);
    auto& s = go.AddComponent<PortalSpawner>();
    s.portalTemplate = &content::effects::MakeWarpPortal(world);
    s.pooledCount = copies;
    s.startAt = 2;
    s.rate = 1.f;
    go.SetActive(true);
    Frame();
    return s;
  }
  int Open(const PortalSpawner& s) {
    int open = 0;
    for (const ObjectRef& r : s.pooledObj) open += r->activeSelf() ? 1 : 0;
    return open;
  }
};

TEST_F(PortalSpawning, FivePortalsAtTheirDistanceAndNoneWhileHalted) {
  PortalSpawner& s = Spawner(5);
  ASSERT_EQ(s.pooledObj.size(), 5u);
  EXPECT_EQ(s.pooledObj[3]->name, "WarpPortal3");
  Frames(50);  // before the start time
  EXPECT_EQ(Open(s), 0);
  EditRun(*gm()).inWarpZone = true;
  Frames(200);
  EXPECT_EQ(Open(s), 0) << "a portal opened inside a warp zone";
  EditRun(*gm()).inWarpZone = false;
  std::set<int> bearings;
  for (int i = 0; i < 600; ++i) {
    const int before = s.portalsSpawnedThisRound;
    Frame();
    if (s.portalsSpawnedThisRound == before) continue;
    const GameObject* portal = s.pooledObj[static_cast<size_t>(before)].get();
    const Vec3 d = portal->transform.position() - car()->transform.position();
    EXPECT_NEAR(glm::length(Vec3{d.x, 0.f, d.z}), 59.f, 1.f);
    bearings.insert(s.rotations[static_cast<size_t>(s.x - 1)]);
  }
  EXPECT_EQ(s.portalsSpawnedThisRound, 5) << "five in the spawner's life";
  EXPECT_EQ(bearings.size(), 5u) << "each at a fresh bearing";
}

TEST_F(PortalSpawning, NoFreeCopyTriesTheSameBearingAgainAndAnIgnoredPortalCloses) {
  PortalSpawner& s = Spawner(1);
  for (int i = 0; i < 300 && s.portalsSpawnedThisRound == 0; ++i) Frame();
  ASSERT_EQ(s.portalsSpawnedThisRound, 1);
  const int x = s.x;
  Frames(100);  // two more portal times with the one copy still open
  EXPECT_EQ(s.portalsSpawnedThisRound, 1);
  EXPECT_EQ(s.x, x);
  EXPECT_FALSE(s.isObjAvailable);
  Frames(static_cast<int>(WarpZonePortal::kOpenSeconds / kDt));
  EXPECT_EQ(s.portalsSpawnedThisRound, 2) << "the ignored portal closed and the next opened";
}

TEST_F(PortalSpawning, DrivingIntoAPortalOpensTheWarpZone) {
  GameObject& portal =
      *world.Instantiate(content::effects::MakeWarpPortal(world),
                         car()->transform.position() + kVecForward * 12.f, kQuatIdentity);
  portal.SetActive(true);
  for (int i = 0; i < 150 && !arena->activeSelf(); ++i) Frame();
  EXPECT_FALSE(portal.activeSelf());
  EXPECT_TRUE(gm()->isInsideWarpZone());
  EXPECT_TRUE(arena->activeSelf());
}

// The built-in driver plays as a player would, through its keys alone: it turns
// to a portal off to the side, drives in, and in the arena steers round the
// obstacle straight ahead of the start to the item beyond it and to the one
// behind it on the left. Breaks when the driver stops taking portals or loses
// its way.
TEST_F(PortalSpawning, TheAutopilotDrivesIntoAPortalAndWinsTheArena) {
  Prefs::SetInt(pref::kWarpZoneWins, 0);
  const Transform& t = car()->transform;
  const Vec3 aside = QuatFromEuler({0.f, 60.f, 0.f}) * t.forward();
  GameObject& portal = *world.Instantiate(content::effects::MakeWarpPortal(world),
                                          t.position() + aside * 40.f, kQuatIdentity);
  portal.SetActive(true);
  Autopilot pilot;
  game::SessionTally tally;
  auto drive = [&] {
    InputSnapshot snap;
    snap.deltaTime = kDt;
    pilot.Drive(world, snap);
    Input::current()->BeginFrame(snap);
    world.Frame(kDt);
    tally.Observe(world);
    messages.insert(zone->message());
  };
  for (int i = 0; i < 600 && !arena->activeSelf(); ++i) drive();
  ASSERT_TRUE(arena->activeSelf()) << "the autopilot never drove into the portal";
  ASSERT_FALSE(zone->started);
  ASSERT_EQ(zone->warpObs.size(), 1u);
  Place(*zone->warpObs[0].get(), {kNear, 0.f, kNear});     // the cell ahead of the start
  Place(*zone->warpItems[0].get(), {kNear, 1.2f, kFar});   // the cell beyond it
  Place(*zone->warpItems[1].get(), {-kFar, 1.2f, -kFar});  // two left, one back
  for (int i = 0; i < 600 && arena->activeSelf(); ++i) drive();
  EXPECT_FALSE(arena->activeSelf());
  EXPECT_TRUE(messages.count("SUCCESS!")) << "the autopilot lost the arena";
  EXPECT_EQ(zone->collected, 2);
  EXPECT_EQ(Prefs::GetInt(pref::kWarpZoneWins), 1);
  EXPECT_NE(tally.Fields().find("warps=1 warp_wins=1"), std::string::npos) << tally.Fields();
}

}  // namespace
}  // namespace pursuit::testing
