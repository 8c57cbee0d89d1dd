// The powerup system in a small game world: coin drops and their spacing, the
// pick order through the shuffled table, firing over a running powerup, the
// run-down on game time, the tutorial steps and the horn.
#include <gtest/gtest.h>

#include "content/items/item_templates.h"
#include "engine/store/prefs.h"
#include "game_scene_fixture.h"
#include "support/run_state_access.h"

namespace pursuit::testing {
namespace {

class PowerupSystem : public GameSceneFixture {
 protected:
  void SetUp() override {
    contentCanvases = true;  // the real HUD, with its item guide and bar
    StartRun();
    ASSERT_TRUE(gm()->isGameStarted());
    // The tutorial is over unless a case says otherwise.
    Prefs::SetInt("TutorialCount", 5);
    gm()->item = &content::MakeCoin(world);
    gm()->pooledAmount = 3;
    gm()->CreatePool();
    ASSERT_EQ(gm()->pooledItems.size(), 3u);
  }
  int ActiveCoins() {
    int n = 0;
    for (const ObjectRef& r : gm()->pooledItems) n += r && r->activeSelf() ? 1 : 0;
    return n;
  }
  RunState& items() { return EditRun(*gm()); }
  // Carries the table entry at `position` and fires it.
  void Fire(int position) {
    items().currentItem = position - 1;
    gm()->ItemPicked(Vec3{0.f});
    gm()->ItemActivated();
  }
  int PositionOf(int index) {
    for (size_t i = 0; i < items().itemList.size(); ++i) {
      if (items().itemList[i].index == index) return static_cast<int>(i);
    }
    return -1;
  }
};

TEST_F(PowerupSystem, WrecksDropAtMostOneCoinInFiveSecondsAndNoneNearTheCar) {
  struct Case {
    const char* what;
    std::vector<Vec3> wrecks;
    int coins;
  };
  const Case cases[] = {
      {"one far wreck", {{20, 0, 0}}, 1},
      {"two wrecks in a row", {{20, 0, 0}, {-20, 0, 5}}, 1},
      {"a wreck within 8 units", {{5, 0, 5}}, 0},
      {"just outside 8 units", {{8.1f, 0, 0}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const ObjectRef& r : gm()->pooledItems) r->SetActive(false);
    items().nextItemPossibleAt = 0.f;
    for (Vec3 at : c.wrecks) gm()->SpawnItem(at);
    EXPECT_EQ(ActiveCoins(), c.coins);
  }
  // Five seconds on, the next wreck drops again. (This world has no ground: the
  // first coin vanishes when it lands.)
  for (const ObjectRef& r : gm()->pooledItems) r->SetActive(false);
  items().nextItemPossibleAt = 0.f;
  gm()->SpawnItem({20, 0, 0});
  Frames(4 * 60);
  gm()->SpawnItem({-20, 0, 0});
  EXPECT_EQ(ActiveCoins(), 0) << "still too soon";
  Frames(60 + 5);
  gm()->SpawnItem({-20, 0, 0});
  EXPECT_EQ(ActiveCoins(), 1);
  // A coin stage drops none.
  gm()->SetCoinBasedItems(true);
  items().nextItemPossibleAt = 0.f;
  gm()->SpawnItem({0, 0, 30});
  EXPECT_EQ(ActiveCoins(), 1);
}

TEST_F(PowerupSystem, PicksStartAtTheSecondEntryAndCycleThroughTheTable) {
  const auto& list = items().itemList;
  ASSERT_EQ(list.size(), 28u);
  gm()->CollectCoin();
  EXPECT_TRUE(gm()->isItemPicked());
  EXPECT_EQ(gm()->getCurrentItemName(), list[1].nickname);
  EXPECT_EQ(gm()->getCarriedItemIndex(), list[1].index);
  for (int i = 0; i < 27; ++i) gm()->ItemPicked(Vec3{0.f});
  EXPECT_EQ(items().currentItem, 0) << "after the last entry the first comes again";
  EXPECT_EQ(gm()->getCoinCount(), 1);
  EXPECT_EQ(gm()->run().itemsPickedThisRound, 28);
  // The shuffle is a real one: the table is not in number order.
  bool shuffled = false;
  for (int i = 0; i < 28; ++i) shuffled = shuffled || list[i].index != i;
  EXPECT_TRUE(shuffled);
}

TEST_F(PowerupSystem, FiringOverARunningPowerup) {
  Fire(PositionOf(items::kGiant));
  ASSERT_TRUE(gm()->isItemActive(items::kGiant));
  EXPECT_FLOAT_EQ(gm()->getDurationPercent(), 1.f);
  Frames(60);
  EXPECT_LT(gm()->getDurationPercent(), 0.9f);
  // A second timed one: the bar starts full again for it.
  Fire(PositionOf(24));  // fear
  EXPECT_FALSE(gm()->isItemActive(items::kGiant));
  EXPECT_TRUE(gm()->isItemActive(24));
  EXPECT_FLOAT_EQ(items().durationLeft, 7.f);
  // An instant one ends the timed one at once and runs nothing.
  Fire(PositionOf(6));  // bomb
  EXPECT_FALSE(items().itemActive);
  EXPECT_EQ(gm()->currentActiveItem(), 6) << "the instant one is the last fired";
  EXPECT_FALSE(gm()->isItemActive(6));
  EXPECT_EQ(items().itemsFired, 3);
}

TEST_F(PowerupSystem, SlowMotionsBarLastsTwoSecondsOfGameTime) {
  Fire(PositionOf(items::kSlowmo));
  ASSERT_TRUE(gm()->isItemActive(items::kSlowmo));
  gm()->BulletTime(100.f);  // half speed all along
  int frames = 0;
  while (gm()->isItemActive(items::kSlowmo) && frames < 1000) {
    Frame();
    ++frames;
  }
  // 2 s of game time at half speed: about 4 s of frames.
  EXPECT_NEAR(frames / 60.0, 4.0, 0.1);
  EXPECT_EQ(gm()->currentActiveItem(), -1);
  EXPECT_FLOAT_EQ(gm()->getDurationPercent(), 0.f);
}

TEST_F(PowerupSystem, TheTutorialShowsTheGuideAndSlowsTimeInTheFirstRuns) {
  struct Case {
    int count;
    bool guide;
  };
  for (const Case& c : {Case{0, true}, Case{1, true}, Case{2, false}}) {
    SCOPED_TRACE(c.count);
    Prefs::SetInt("TutorialCount", c.count);
    gm()->RegulateTime();
    gm()->HideItemInfo();
    gm()->ItemPicked(Vec3{0.f});
    EXPECT_EQ(gm()->run().timeMode == TimeMode::bulletTime, c.guide);
    const GameObject* guide = gm()->canvasLandscape->itemGuide.get();
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->activeSelf(), c.guide);
  }
  // Every firing counts, up to five.
  Prefs::SetInt("TutorialCount", 0);
  for (int i = 0; i < 7; ++i) gm()->ItemActivated();
  EXPECT_EQ(Prefs::GetInt("TutorialCount"), 5);
}

TEST_F(PowerupSystem, NothingCarriedOrAfterGameOverSoundsTheHornOnly) {
  gm()->ItemActivated();
  EXPECT_EQ(items().itemsFired, 0);
  gm()->ItemPicked(Vec3{0.f});
  EditRun(*gm()).gameOver = true;
  gm()->ItemActivated();
  EXPECT_EQ(items().itemsFired, 0);
  EXPECT_TRUE(gm()->isItemPicked());
  const int coins = gm()->getCoinCount();
  gm()->CollectCoin();
  EXPECT_EQ(gm()->getCoinCount(), coins) << "a coin after game over does not count";
}

TEST_F(PowerupSystem, WanderingCoinsAreListedOnceAndAllSwitchedOffAtRoundEnd) {
  GameObject& a =
      *world.Instantiate(content::MakeCoin(world, true, true), Vec3{30, 0, 0}, kQuatIdentity);
  GameObject& b =
      *world.Instantiate(content::MakeCoin(world, true, true), Vec3{-30, 0, 0}, kQuatIdentity);
  a.SetActive(true);
  b.SetActive(true);
  gm()->AddWanderingPowerup(a);
  EXPECT_EQ(items().wanderingPowerups.size(), 2u);
  gm()->DestroyAllWanderingPowerups();
  EXPECT_FALSE(a.activeSelf());
  EXPECT_FALSE(b.activeSelf());
  EXPECT_TRUE(items().wanderingPowerups.empty());
}

}  // namespace
}  // namespace pursuit::testing
