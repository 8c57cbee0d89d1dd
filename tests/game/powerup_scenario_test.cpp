// The whole game headless on stage 0 with the built-in driver: wrecks drop
// coins, the driver collects them, and it fires what it carries.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace pursuit::testing
