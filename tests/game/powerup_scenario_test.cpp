// The whole game headless on stage 0 with the built-in driver: wrecks drop
// coins, the driver collects them, and it fires what it carries; and each of
// the 28 powerups handed over from the start, as the command line's --powerup
// does, is fired in the first 20 s of a chase and, when it lasts, wears off.
#include <gtest/gtest.h>

#include <string>

#include "game/bonus_item.h"
#include "game/developer_powerup.h"
#include "headless_game.h"

namespace pursuit::testing {
namespace {

TEST(PowerupScenario, CoinsDropAreCollectedAndThePowerupsAreFired) {
  World world(1);
  Input& input = AddHeadlessServices(world, {false, false, false});
  ASSERT_TRUE(LoadQuickStart(world, 0));
  Autopilot pilot;
  int coins = 0, picked = 0, fired = 0;
  for (long i = 0; i < std::lround(240.0 / kGameFrame); ++i) {
    KeepPlayerCarWhole();
    PlayFrame(world, input, &pilot);
    if (const GameManager* gm = GameManager::Instance()) {
      coins = gm->getCoinCount();
      picked = gm->run().itemsPickedThisRound;
      fired = gm->run().itemsFired;
    }
  }
  EXPECT_GT(coins, 0);
  EXPECT_GE(picked, coins);
  EXPECT_GT(fired, 0);
  // Everything picked was fired, but the last one may still be in hand.
  EXPECT_GE(fired, picked - 1);
}

class CarriedFromTheStart : public ::testing::TestWithParam<int> {};

TEST_P(CarriedFromTheStart, IsFiredAndATimedOneWearsOff) {
  const int index = GetParam();
  World world(1);
  Input& input = AddHeadlessServices(world);
  world.AddSystem<DeveloperPowerup>(index);
  ASSERT_TRUE(LoadQuickStart(world, 0));
  Autopilot pilot;
  bool fired = false, ran = false, woreOff = false;
  float lasts = -1.f;
  long firedAt = -1;
  const long oneSecond = std::lround(1.0 / kGameFrame);
  for (long i = 0; i < 20 * oneSecond; ++i) {
    PlayFrame(world, input, &pilot);
    const GameManager* gm = GameManager::Instance();
    if (!gm || !gm->run().gameStarted) continue;
    const RunState& run = gm->run();
    for (const BonusItem& item : run.itemList) {
      if (item.index == index) lasts = item.duration;
    }
    if (!fired && run.itemsFired > 0) {
      fired = true;
      firedAt = i;
    }
    if (run.itemActive && run.currentActiveItem == index) {
      ran = true;
    } else if (ran && !run.itemActive) {
      woreOff = true;
    }
    // Done once the outcome is known: worn off, or a second on from an instant one.
    if (woreOff || (fired && lasts == 0.f && i - firedAt > oneSecond)) break;
  }
  ASSERT_GE(lasts, 0.f) << "powerup " << index << " is not in the run's table";
  EXPECT_TRUE(fired);
  if (lasts > 0.f) {
    EXPECT_TRUE(ran) << "a timed powerup runs once fired";
    EXPECT_TRUE(woreOff) << "it lasts " << lasts << " s and must wear off";
  } else {
    EXPECT_FALSE(ran) << "an instant powerup leaves nothing running";
  }
}

INSTANTIATE_TEST_SUITE_P(EveryPowerup, CarriedFromTheStart, ::testing::Range(0, kItemCount),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Powerup" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace pursuit::testing
