// The near zone on the player's car: pursuers inside keep the turbo full,
// coins drift in, and a pursuer left behind skids.
#include "enemies/player_score.h"

#include <gtest/gtest.h>

#include "enemies/enemy_fixture.h"
#include "engine/physics/sphere_collider.h"
#include "world/collision_layers.h"

namespace pursuit::testing {
namespace {

// Checks the near zone by driving a real car away from things placed beside it. SetUp lets the run
// settle for 60 frames, puts the car at the origin and hangs a trigger sphere of radius 6 with the
// score component on it; the extra frame comes before the tests read the link to the car's
// controller. Objects are placed relative to the car's current position, because it keeps driving
// between steps.
class PlayerScoreTest : public EnemyFixture {
 protected:
  void SetUp() override {
    StartRun();
    Frames(60);
    PlaceCar({0, 0, 0});
    GameObject& zone = world.CreateObject("NearZone", car());
    auto& sphere = zone.AddComponent<SphereCollider>();
    sphere.isTrigger = true;
    sphere.radius = 6.f;
    score = &zone.AddComponent<PlayerScore>();
    Frame();
  }
  // With its AI off and its body kinematic the pursuer stays where it is put, so the gap to the
  // car changes only as the car drives on.
  GameObject& Parked(Vec3 at) {
    GameObject& p = Spawn(PursuerTemplate(), at);
    p.GetComponent<CopAI>()->SetEnabled(false);
    p.GetComponent<Rigidbody>()->isKinematic = true;
    return p;
  }
  PlayerScore* score = nullptr;
};

TEST_F(PlayerScoreTest, APursuerAlongsideKeepsTheTurboFull) {
  EXPECT_EQ(score->myCtrl.get(), ctrl());
  cm().turbo = 0.f;
  Frames(5);
  // Baseline without a pursuer: five frames of ordinary recovery must stay short of full, or the
  // refill below would prove nothing.
  const float alone = cm().turbo;
  // About 5.3 units from the car, inside the radius of 6.
  Parked(car()->transform.position() + Vec3(3.5f, 0, 4));
  cm().turbo = 0.f;
  Frames(3);
  EXPECT_NEAR(cm().turbo, cm().carTurbo, 0.05f);  // refilled every step, less one frame of use
  EXPECT_LT(alone, cm().carTurbo);
}

TEST_F(PlayerScoreTest, PulledObjectsDriftToTheCar) {
  GameObject& coin = world.CreateObject("Coin");
  coin.SetLayer(kPulledLayer);
  coin.transform.SetPosition(car()->transform.position() + Vec3(4, 0, 2));
  coin.AddComponent<SphereCollider>().isTrigger = true;
  Frames(2);
  const float before = glm::distance(coin.transform.position(), car()->transform.position());
  Frames(5);
  EXPECT_LT(glm::distance(coin.transform.position(), car()->transform.position()), before - 1.f);
}

TEST_F(PlayerScoreTest, APursuerLeftBehindSkids) {
  GameObject& p = Parked(car()->transform.position() + Vec3(3.5f, 0, 3));
  CopAI& ai = *p.GetComponent<CopAI>();
  Frames(3);
  EXPECT_FALSE(ai.isSlippery());
  bool slid = false;
  for (int i = 0; i < 60 && !slid; ++i) {
    // Stops at the first skidding frame, so the distance checked below is the one at which the
    // skid began.
    Frame();
    slid = ai.isSlippery();
  }
  EXPECT_TRUE(slid);  // the car drove on and the pursuer left the zone
  EXPECT_GT(glm::distance(p.transform.position(), car()->transform.position()), 5.f);
}

TEST_F(PlayerScoreTest, WithoutPursuersInPlayNoSkid) {
  score->cops = false;
  GameObject& p = Parked(car()->transform.position() + Vec3(3.5f, 0, 3));
  Frames(60);
  EXPECT_FALSE(p.GetComponent<CopAI>()->isSlippery());
  // An end time still at 0 also rules out a skid that came and went within the 60 frames.
  EXPECT_EQ(p.GetComponent<CopAI>()->sladitusEndTime, 0.f);
}

}  // namespace
}  // namespace pursuit::testing
