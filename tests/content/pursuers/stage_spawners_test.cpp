// Every stage's spawner table as the game copies it in: known kinds, the stage's
// own mix, pressure that grows over a run, and the rounds stage's sets, which
// the game manager runs one per round.
#include "content/pursuers/stage_spawners.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "content/pursuers/pursuer_templates.h"
#include "enemies/spawn_rate.h"
#include "engine/core/world.h"
#include "game/game_scene_fixture.h"
#include "progress/zq_data.h"
#include "world/spawn_set.h"

namespace pursuit::content {
namespace {

// An empty reference gives an empty name instead of a null read. The view points into the object's
// own name, so it must not outlive the object.
std::string_view KindName(const ObjectRef& t) { return t ? std::string_view(t->name) : ""; }

std::vector<const SpawnRate*> SpawnersOf(const GameObject& group) {
  std::vector<const SpawnRate*> out;
  for (const GameObject* child : group.children()) {
    // Children without a SpawnRate, such as the chase and traffic spawners, are passed over. The
    // rest keep the group's order, which the row-by-row comparison below depends on.
    if (const SpawnRate* s = child->GetComponent<SpawnRate>()) out.push_back(s);
  }
  return out;
}

// Pursuers a second from the spawners started by `t` seconds into a run.
float SpawnRateAt(const StageSpawnerTable& table, float t) {
  float sum = 0.f;
  for (const SpawnerRow& row : table.rows) {
    // Each row brings one pursuer every rate seconds, so it adds 1 / rate: rows of 2 s and 4 s
    // together give 0.5 + 0.25 = 0.75 a second. A row starting exactly at t already counts.
    if (!row.zarvocalypse && static_cast<float>(row.startAt) <= t) sum += 1.f / row.rate;
  }
  return sum;
}

TEST(StageSpawners, EveryStageGroupSpawnsItsTableWithKnownKinds) {
  World world;
  const auto& kinds = PursuerTemplates(world);
  for (int stage = 0; stage < ZQData::kStageCount; ++stage) {
    SCOPED_TRACE(stage);
    const StageSpawnerTable& table = StageSpawnerTableOf(stage);
    // Ties the table's position to the map list; a table put in at the wrong index shows up by
    // name.
    EXPECT_EQ(table.stage, ZQData::mapNames[static_cast<size_t>(stage)]);
    const GameObject* group = PursuerSpawners(world, stage).get();
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->isTemplate());
    EXPECT_EQ(PursuerSpawners(world, stage).get(), group) << "built once";
    const auto spawners = SpawnersOf(*group);
    // Rows and spawners are paired by index, so a count that differs has to end the test before
    // the loop reads past the table.
    ASSERT_EQ(spawners.size(), table.rows.size());
    int zarvocalypse = 0, opening = 0;
    for (size_t i = 0; i < spawners.size(); ++i) {
      const SpawnRate& s = *spawners[i];
      const SpawnerRow& row = table.rows[i];
      // The kind is checked before it is used as an index into the templates and the kind list.
      ASSERT_GE(row.kind, 0);
      ASSERT_LT(row.kind, kPursuerKindCount);
      // The id proves that the spawner refers to the shared template itself; the name check after
      // it proves that the list of kinds agrees.
      EXPECT_EQ(s.enemyType.objectId(), kinds[row.kind].objectId()) << "row " << i;
      EXPECT_EQ(KindName(s.enemyType), PursuerKinds()[row.kind].name);
      EXPECT_GT(s.rate, 0.1f);
      EXPECT_GE(s.radius, 30);
      EXPECT_LE(s.radius, 90) << "beyond the loaded tiles they only fall";
      EXPECT_EQ(s.startAt, row.startAt);
      EXPECT_EQ(s.triggerAtZarvocalypse, row.zarvocalypse);
      zarvocalypse += row.zarvocalypse ? 1 : 0;
      // The whole condition comes before the question mark: an ordinary row starting at 0, 1 or 2
      // s counts as opening, one at 3 s does not.
      opening += !row.zarvocalypse && row.startAt <= 2 ? 1 : 0;
    }
    EXPECT_GE(zarvocalypse, 1);
    EXPECT_GE(opening, 1) << "pursuers from the first seconds";
  }
  // A stage number outside the table, above or below, falls back to stage 0's group rather than to
  // nothing.
  EXPECT_EQ(PursuerSpawners(world, 99).get(), PursuerSpawners(world, 0).get());
  EXPECT_EQ(PursuerSpawners(world, -1).get(), PursuerSpawners(world, 0).get());
}

// What each stage's table must have, by stage.
struct StageCase {
  int stage;
  std::vector<PursuerKindId> own;  // kinds the stage is known for
  int heavyFrom;                   // SWAT trucks and tanks never start earlier
  bool rounds;
};
// GoogleTest finds this by argument lookup and names the stage in a failure instead of dumping the
// struct's bytes.
void PrintTo(const StageCase& c, std::ostream* os) { *os << "stage " << c.stage; }

class StageCharacter : public ::testing::TestWithParam<StageCase> {};

TEST_P(StageCharacter, TheStageHasItsOwnMixAndGetsHarder) {
  const StageCase& c = GetParam();
  const StageSpawnerTable& table = StageSpawnerTableOf(c.stage);
  std::set<PursuerKindId> kinds;
  for (const SpawnerRow& row : table.rows) {
    // Zarvocalypse rows say nothing about the normal run, so a kind that appears only there does
    // not count as the stage's own, nor is it held to heavyFrom.
    if (row.zarvocalypse) continue;
    kinds.insert(row.kind);
    if (row.kind == kSwatTruck || row.kind == kTank) {
      EXPECT_GE(row.startAt, c.heavyFrom);
    }
  }
  for (PursuerKindId k : c.own) EXPECT_TRUE(kinds.count(k)) << PursuerKinds()[k].name;
  EXPECT_EQ(StagePlaysInRounds(c.stage), c.rounds);
  EXPECT_EQ(table.roundSets > 0, c.rounds);
  // A rounds stage runs one set of rows at a time, so summing all its rows by start time would
  // describe no real run.
  if (c.rounds) return;
  // Later rows pile on: more pursuers a second at each stage of a run.
  EXPECT_LT(SpawnRateAt(table, 20.f), SpawnRateAt(table, 50.f));
  // The comparisons are strict, so at least one ordinary row has to start in each span, here after
  // 50 s and by 80 s at the latest.
  EXPECT_LT(SpawnRateAt(table, 50.f), SpawnRateAt(table, 80.f));
  EXPECT_LT(SpawnRateAt(table, 80.f), SpawnRateAt(table, 110.f));
  EXPECT_LT(SpawnRateAt(table, 20.f), 3.f) << "an opening the player can read";
  EXPECT_GT(SpawnRateAt(table, 110.f), 8.f) << "the crowd of the late run";
}

// The 1000 for stage 6 rules out trucks and tanks there for any start below 1000 s. Stage 7 is the
// one case with rounds, so it leaves the test before the rate checks.
INSTANTIATE_TEST_SUITE_P(
    Stages, StageCharacter,
    ::testing::Values(
        StageCase{0, {kPoliceCar, kPoliceVan, kRoadblockCop, kKamikazeCar}, 60, false},
        StageCase{1, {kPoliceCompact, kSineCop, kHopperCop, kCirclerCop}, 60, false},
        StageCase{2, {kPoliceMuscle, kJumperCop, kRoadblockCop, kMirrorCop}, 60, false},
        StageCase{3, {kPoliceMuscle, kKamikazeCar, kCirclerCop, kTank}, 40, false},
        StageCase{4, {kPoliceMuscle, kMirrorCop, kPoliceCompact, kSwatTruck}, 60, false},
        StageCase{5, {kTank, kJumperCop, kHopperCop, kPoliceVan}, 40, false},
        StageCase{6, {kFuturePolice, kSineCop, kCirclerCop}, 1000, false},
        StageCase{7, {kPoliceCar, kPoliceCompact, kTank, kSwatTruck}, 40, true}));

TEST(StageSpawners, TheFutureIsPolicedByTheHoverPolice) {
  const StageSpawnerTable& future = StageSpawnerTableOf(6);
  float hover = 0.f, all = 0.f;
  for (const SpawnerRow& row : future.rows) {
    EXPECT_NE(row.kind, kPoliceCar) << "no patrol cars of the past";
    // These rows must be hover police too, but they stay out of the share worked out below.
    if (row.zarvocalypse) {
      EXPECT_EQ(row.kind, kFuturePolice);
      continue;
    }
    if (row.startAt < 20) {
      EXPECT_EQ(row.kind, kFuturePolice) << "the opening is all hover police";
    }
    // The share is weighted by spawn rate, not by number of rows: a hover row every 1 s beside
    // another kind every 5 s gives 1 / 1.2 = 0.83 and passes.
    all += 1.f / row.rate;
    hover += row.kind == kFuturePolice ? 1.f / row.rate : 0.f;
  }
  // Without any ordinary row this would be 0 / 0, which is not a number and fails the comparison,
  // so an empty table cannot slip through.
  EXPECT_GT(hover / all, 0.75f);
  World world;
  EXPECT_EQ(FirstPursuers(world)[1]->name, "FuturePolice");
}

TEST(StageSpawners, EveryRoundSetStartsEasyAndBringsNewKindsLater) {
  const StageSpawnerTable& rounds = StageSpawnerTableOf(ZQData::kRoundsStage);
  ASSERT_GE(rounds.roundSets, 3);
  // A round lasts at most 16 s: rows starting later cannot spawn in round one.
  constexpr int kRoundOneEnds = 16;
  const std::set<PursuerKindId> easy{kPoliceCar, kPoliceCompact};
  for (int set = 0; set < rounds.roundSets; ++set) {
    SCOPED_TRACE(set);
    std::set<PursuerKindId> first, later;
    std::set<int> newKindStarts;
    for (const SpawnerRow& row : rounds.rows) {
      if (row.roundSet != set) continue;
      EXPECT_FALSE(row.zarvocalypse);
      // A row starting at exactly 16 s still counts as round one and has to be an easy kind.
      if (row.startAt <= kRoundOneEnds) {
        first.insert(row.kind);
      } else {
        later.insert(row.kind);
        // Takes the start of every later row, whatever its kind. Being a set, it counts rows that
        // start together once, so three kinds at one moment are not spread out.
        newKindStarts.insert(row.startAt);
      }
    }
    ASSERT_FALSE(first.empty()) << "every set can open a run";
    for (PursuerKindId k : first) EXPECT_TRUE(easy.count(k)) << PursuerKinds()[k].name;
    int fresh = 0;
    // Only kinds missing from round one count as fresh; an easy kind that returns later adds
    // nothing.
    for (PursuerKindId k : later) fresh += first.count(k) ? 0 : 1;
    EXPECT_GE(fresh, 3) << "new kinds in the later rounds";
    EXPECT_GE(newKindStarts.size(), 3u) << "spread over several rounds";
  }
  // The loop above sees only rows whose set number is in range, so this second pass is what
  // catches a row numbered -1 or beyond the last set.
  for (const SpawnerRow& row : rounds.rows) {
    EXPECT_TRUE(row.zarvocalypse || (row.roundSet >= 0 && row.roundSet < rounds.roundSets))
        << "every round row belongs to a set";
  }
}

TEST(StageSpawners, TheRoundsGroupCarriesItsSetsAndTheOtherStagesNone) {
  World world;
  const GameObject& group = *PursuerSpawners(world, ZQData::kRoundsStage).get();
  const SpawnSet* sets = group.GetComponent<SpawnSet>();
  ASSERT_NE(sets, nullptr);
  const StageSpawnerTable& table = StageSpawnerTableOf(ZQData::kRoundsStage);
  ASSERT_EQ(sets->setit.size(), static_cast<size_t>(table.roundSets));
  size_t inSets = 0;
  for (const SpawnRateSet& set : sets->setit) {
    EXPECT_FALSE(set.spawners.empty());
    for (const Ref<SpawnRate>& s : set.spawners) {
      ASSERT_NE(s.get(), nullptr);
      // The references must lead to this group's own children; a spawner of another group would
      // never be started with it.
      EXPECT_EQ(s->gameObject().parent(), &group);
      EXPECT_TRUE(s->startPaused) << "waits for its round";
      ++inSets;
    }
  }
  size_t zarvocalypse = 0;
  for (const SpawnRate* s : SpawnersOf(group)) {
    zarvocalypse += s->triggerAtZarvocalypse ? 1 : 0;
    // Holds in both directions: ordinary spawners wait for their round, while the zarvocalypse
    // ones are in no set and so must not start paused.
    EXPECT_EQ(s->startPaused, !s->triggerAtZarvocalypse);
  }
  // Every spawner is either in one set or a zarvocalypse one. One that is listed twice, or left
  // out of the sets, upsets the sum.
  EXPECT_EQ(inSets + zarvocalypse, SpawnersOf(group).size());
  for (int stage = 0; stage < ZQData::kRoundsStage; ++stage) {
    EXPECT_EQ(PursuerSpawners(world, stage)->GetComponent<SpawnSet>(), nullptr) << stage;
  }
}

// The rounds stage's group in a game: the first round runs one set; every new
// round pauses it and runs the next.
class RoundsStageSets : public testing::GameSceneFixture {};

TEST_F(RoundsStageSets, EachRoundRunsTheNextSetOfTheStage) {
  Boot();
  LoadGame();
  // The group is handed over before CarSelectionDone, since the run that starts there is what
  // copies it into the world.
  gm()->spawners = PursuerSpawners(world, ZQData::kRoundsStage);
  gm()->SetTimerReset(StagePlaysInRounds(ZQData::kRoundsStage));
  // Equal limits leave no spread in the goal steps, so the rounds follow each other evenly.
  gm()->goalStepMinMax = {2.f, 2.f};
  gm()->CarSelectionDone();
  Frame();
  SpawnSet* sets = SpawnSet::Instance();
  ASSERT_NE(sets, nullptr) << "the copied group brings its sets";
  auto running = [&] {
    std::vector<int> on;
    for (size_t i = 0; i < sets->setit.size(); ++i) {
      // An empty set would leave all true and any false and so fail the check below, just like a
      // set that is half running.
      bool all = true, any = false;
      for (const Ref<SpawnRate>& s : sets->setit[i].spawners) {
        all = all && !s->paused;
        any = any || !s->paused;
      }
      EXPECT_EQ(all, any) << "a set runs whole or not at all";
      if (any) on.push_back(static_cast<int>(i));
    }
    return on;
  };
  // Six frames of 0.05 s give the game 0.3 s to start the first round's set.
  for (int i = 0; i < 6; ++i) Frame({}, 0.05);
  ASSERT_EQ(running(), std::vector<int>{sets->id}) << "the first round runs one set";
  std::set<int> seen{sets->id};
  for (int round = 1; round <= 3; ++round) {
    while (gm()->run().level < round) Frame({}, 0.05);
    // One more frame after the level has risen, so that the change of set is done before it is
    // looked at.
    Frame({}, 0.05);
    const auto on = running();
    ASSERT_EQ(on.size(), 1u);
    EXPECT_EQ(on[0], sets->id);
    seen.insert(on[0]);
  }
  // The first round's id and three more must all differ, so the stage needs at least four sets and
  // none may come back within four rounds.
  EXPECT_EQ(seen.size(), 4u) << "four rounds, four different sets";
}

}  // namespace
}  // namespace pursuit::content
