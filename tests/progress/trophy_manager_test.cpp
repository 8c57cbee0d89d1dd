// The trophy table: the 50 kinds and their stages, finds and counts, the new-
// trophy mark, the stored table through a restart of the game, stored tables
// of other shapes and damaged ones, and the pickups' weighted draw.
#include "progress/trophy_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/store/prefs.h"
#include "engine/store/prefs_system.h"
#include "progress/nrbf/records.h"
#include "progress/prefs_serializer.h"
#include "progress/trophy_types.h"
#include "temp_dir.h"
#include "world/trophy_collectible.h"

namespace pursuit {
namespace {

// A world with a store (in memory, or in a folder that outlives the world) and
// the trophy manager as the boot scene leaves it.
struct TrophyWorld {
  explicit TrophyWorld(const std::string& dir = "") {
    if (dir.empty()) {
      world.AddSystem<PrefsSystem>();
    } else {
      world.AddSystem<PrefsSystem>(DataDirectory(dir));
    }
  }
  TrophyManager& Boot() {
    world.CreateObject("TrophyManager").AddComponent<TrophyManager>();
    world.Frame(0.0);
    return *TrophyManager::Instance();
  }
  World world{1};
};

TEST(TrophyManagerTest, MakesEveryKindInOrderWithItsStage) {
  TrophyWorld w;
  TrophyManager& trophies = w.Boot();
  ASSERT_EQ(trophies.howManyDifferentAvailable(), 50);
  EXPECT_EQ(trophies.myTrophyTable[11].trophyName, "bossTire");
  EXPECT_EQ(trophies.howManyDifferentFound(), 0);
  // Eight kinds on each of the first five stages, five on RUINS and FUTURE, none on ROUNDS.
  const int perStage[] = {8, 8, 8, 8, 8, 5, 5, 0};
  for (int stage = 0; stage < 8; ++stage) {
    EXPECT_EQ(trophies.howManyDifferentAvailableOnLevel(stage), perStage[stage]) << stage;
  }
  EXPECT_EQ(trophies.myTrophyTable[39].stage, 4);
  EXPECT_EQ(trophies.myTrophyTable[40].stage, 5);
  EXPECT_EQ(trophies.myTrophyTable[49].stage, 6);
  EXPECT_EQ(TrophyTypes::displayName("bossTire"), "BOSS TIRE");
  EXPECT_EQ(TrophyTypes::displayName("vhs"), "VHS");
}

TEST(TrophyManagerTest, AFirstFindMarksANewTrophyAndLaterOnesOnlyCount) {
  TrophyWorld w;
  TrophyManager& trophies = w.Boot();
  EXPECT_FALSE(trophies.isTrophyFound("rocket"));
  EXPECT_EQ(trophies.getCount("rocket"), 0);
  trophies.FoundTrophy("rocket");
  EXPECT_TRUE(trophies.isTrophyFound("rocket"));
  EXPECT_EQ(trophies.getCount("rocket"), 1);
  EXPECT_TRUE(trophies.wasNewFound());

  trophies.SetNewFound(false);  // the room was opened
  trophies.FoundTrophy("rocket");
  EXPECT_EQ(trophies.getCount("rocket"), 2);
  EXPECT_FALSE(trophies.wasNewFound()) << "a kind found before is no news";

  // The WOODS line of the stage panel counts only the kinds of stage 2.
  trophies.FoundTrophy("bomb");
  EXPECT_EQ(trophies.howManyDifferentFoundOnLevel(2), 1);
  EXPECT_EQ(trophies.howManyDifferentFoundOnLevel(0), 1);
  EXPECT_EQ(trophies.howManyDifferentFound(), 2);

  // A name the table does not know becomes a found row of its own.
  trophies.FoundTrophy("goldenWheel");
  EXPECT_EQ(trophies.howManyDifferentAvailable(), 51);
  EXPECT_EQ(trophies.getCount("goldenWheel"), 1);
  EXPECT_EQ(trophies.myTrophyTable.back().stage, -1);
}

TEST(TrophyManagerTest, FoundKindsSurviveARestartOfTheGame) {
  const std::filesystem::path dir = testing::MakeTempDir("pursuit-trophies-");
  ASSERT_FALSE(dir.empty());
  {
    TrophyWorld first(dir.string());
    TrophyManager& trophies = first.Boot();
    trophies.FoundTrophy("discoBall");
    trophies.FoundTrophy("discoBall");
    trophies.FoundTrophy("pizza");
  }
  {
    TrophyWorld second(dir.string());
    TrophyManager& trophies = second.Boot();
    EXPECT_TRUE(trophies.isTrophyFound("discoBall"));
    EXPECT_EQ(trophies.getCount("discoBall"), 2);
    EXPECT_EQ(trophies.getCount("pizza"), 1);
    EXPECT_EQ(trophies.howManyDifferentFound(), 2);
    EXPECT_FALSE(trophies.wasNewFound()) << "the mark is not stored";
    EXPECT_EQ(trophies.myTrophyTable[12].stage, 1);
  }
  std::filesystem::remove_all(dir);
}

TEST(TrophyManagerTest, AStoredTableOfAnotherShapeGivesEachKindItsOwnState) {
  TrophyWorld w;
  // Stored in another order, with a stage that is wrong, a kind the game no
  // longer has, and most kinds missing.
  nrbf::TrophyData stored;
  stored.savedTable.emplace();
  nrbf::Trophy cone;
  cone.trophyName = "cone";
  cone.status = 1;
  cone.count = 4;
  cone.stage = 0;
  nrbf::Trophy gone;
  gone.trophyName = "oldKind";
  gone.status = 1;
  gone.count = 9;
  nrbf::Trophy damaged;
  damaged.trophyName = "tank";
  damaged.status = -3;
  damaged.count = -7;
  stored.savedTable->push_back(gone);
  stored.savedTable->push_back(cone);
  stored.savedTable->push_back(damaged);
  PrefsSerializer::Save("TrophyData", stored);

  TrophyManager& trophies = w.Boot();
  EXPECT_EQ(trophies.howManyDifferentAvailable(), 50) << "stored rows of unknown names are ignored";
  EXPECT_EQ(trophies.getCount("cone"), 4);
  EXPECT_EQ(trophies.myTrophyTable[37].stage, 4) << "the stage comes from the position";
  EXPECT_FALSE(trophies.isTrophyFound("tank"));
  EXPECT_EQ(trophies.myTrophyTable[20].count, 0) << "a count below zero is damage";
  EXPECT_EQ(trophies.howManyDifferentFound(), 1);
}

TEST(TrophyManagerTest, ADamagedStoredTableIsKeptAsideAndNotOverwritten) {
  TrophyWorld w;
  Prefs::SetString("TrophyData", "this is no trophy table");
  TrophyManager& trophies = w.Boot();
  EXPECT_EQ(trophies.howManyDifferentFound(), 0);
  EXPECT_EQ(Prefs::GetString("TrophyData.damaged"), "this is no trophy table");
  trophies.FoundTrophy("can");
  EXPECT_EQ(Prefs::GetString("TrophyData.damaged"), "this is no trophy table");
  const auto back = PrefsSerializer::Load<nrbf::TrophyData>("TrophyData");
  ASSERT_TRUE(back && back->savedTable);
  EXPECT_EQ(back->savedTable->size(), 50u);
}

TEST(TrophyManagerTest, UnavailableMaterialsAreChosenByStageWithinTheirRange) {
  TrophyManager trophies;
  EXPECT_EQ(trophies.getUnavailMat(3), nullptr);
  for (int i = 0; i < 3; ++i) trophies.unavailMats.push_back(MakeMaterial(kWhite));
  EXPECT_EQ(trophies.getUnavailMat(-1), trophies.unavailMats[0]);
  EXPECT_EQ(trophies.getUnavailMat(1), trophies.unavailMats[1]);
  EXPECT_EQ(trophies.getUnavailMat(9), trophies.unavailMats[2]);
}

// --- the pickups' draw ------------------------------------------------------------------

struct WeightCase {
  const char* what;
  std::vector<std::pair<TrophyType, int>> slots;  // kind, rarity
  std::map<int, double> expected;                 // slot index -> share of the draws
};

TEST(TrophyDrawTest, SeededDrawsFollowTheWeights) {
  using T = TrophyType;
  const WeightCase cases[] = {
      {"10 against 30", {{T::bomb, 10}, {T::phone, 30}}, {{0, 0.25}, {1, 0.75}}},
      {"even",
       {{T::bomb, 10}, {T::phone, 10}, {T::ufos, 10}},
       {{0, 1 / 3.}, {1, 1 / 3.}, {2, 1 / 3.}}},
      {"a weight of 0 never shows", {{T::bomb, 0}, {T::phone, 10}}, {{1, 1.0}}},
      {"a stage's table",
       {{T::vokk, 30}, {T::wreck, 25}, {T::cogs, 20}, {T::pizza, 15}, {T::remote, 10}},
       {{0, 0.3}, {1, 0.25}, {2, 0.2}, {3, 0.15}, {4, 0.1}}},
      // A kind listed twice draws with both weights and shows the first slot's model.
      {"a kind twice", {{T::bomb, 10}, {T::phone, 10}, {T::bomb, 20}}, {{0, 0.75}, {1, 0.25}}},
  };
  constexpr int kDraws = 40000;
  for (const WeightCase& c : cases) {
    std::vector<TrophySlot> slots;
    for (auto [type, rarity] : c.slots) slots.push_back({nullptr, type, rarity});
    Random random(77);
    std::map<int, int> drawn;
    for (int i = 0; i < kDraws; ++i) ++drawn[TrophyCollectible::DrawSlot(slots, random)];
    for (const auto& [slot, count] : drawn) {
      EXPECT_TRUE(c.expected.count(slot)) << c.what << ": slot " << slot << " drawn";
    }
    for (const auto& [slot, share] : c.expected) {
      // Four standard deviations of the count: a fault moves it far more.
      const double sd = std::sqrt(kDraws * share * (1 - share));
      EXPECT_NEAR(drawn[slot], kDraws * share, 4 * sd + 1) << c.what << ": slot " << slot;
    }
  }
}

TEST(TrophyDrawTest, NoWeightsNoDraw) {
  Random random(1);
  EXPECT_EQ(TrophyCollectible::DrawSlot({}, random), -1);
  const std::vector<TrophySlot> none{{nullptr, TrophyType::can, 0}, {nullptr, TrophyType::vhs, -5}};
  EXPECT_EQ(TrophyCollectible::DrawSlot(none, random), -1);
}

}  // namespace
}  // namespace pursuit
