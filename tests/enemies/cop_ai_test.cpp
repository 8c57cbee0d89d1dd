// Pursuer driving: which way it turns and how fast it goes for where its
// target is, the speed rules of the kinds, the scripted stops, and what bullet
// time, game over and falling off the world do to it.
#include <gtest/gtest.h>

#include <cmath>

#include "enemies/enemy_fixture.h"
#include "support/run_state_access.h"

namespace pursuit::testing {
namespace {

class CopAITest : public EnemyFixture {
 protected:
  void SetUp() override {
    StartRun();
    // Past the first second of game time, where a new pursuer's copy of the
    // player's steering (its starting end time is 1) would still run.
    Frames(60);
    PlaceCar({500, 0, 500});  // out of the way unless a case brings it near
    marker = &world.CreateObject("Target");
  }
  // A pursuer at the origin heading +z, chasing the marker at `at`.
  CopAI& Chaser(Vec3 at, const std::function<void(CopAI&)>& setup = {}) {
    GameObject& p = Spawn(PursuerTemplate(setup), {0, 0, 0});
    marker->transform.SetPosition(at);
    CopAI& ai = *p.GetComponent<CopAI>();
    ai.UpdateTarget(marker);
    return ai;
  }
  float FlatSpeed(const CopAI& ai) {
    Vec3 v = ai.gameObject().GetComponent<Rigidbody>()->velocity();
    v.y = 0.f;
    return glm::length(v);
  }
  GameObject* marker = nullptr;
};

struct SteerCase {
  const char* name;
  Vec3 target;
  int yawSign;    // which way the heading has turned after 0.3 s
  int steerSign;  // which way the estimated steering leans
};

void PrintTo(const SteerCase& c, std::ostream* os) { *os << c.name; }

class CopSteerTest : public CopAITest, public ::testing::WithParamInterface<SteerCase> {};

TEST_P(CopSteerTest, TurnsTowardTheTarget) {
  const SteerCase c = GetParam();
  CopAI& ai = Chaser(c.target);
  Frames(15);
  const float yaw = Yaw(ai.gameObject());
  if (c.yawSign == 0) {
    EXPECT_NEAR(yaw, 0.f, 0.5f);
    EXPECT_NEAR(ai.steer, 0.f, 0.05f);
  } else {
    EXPECT_GT(yaw * static_cast<float>(c.yawSign), 2.f) << yaw;
    EXPECT_GT(ai.steer * static_cast<float>(c.steerSign), 0.05f) << ai.steer;
  }
  // It never tips: pitch and roll stay level.
  const Vec3 e = ai.transform().eulerAngles();
  EXPECT_NEAR(std::sin(glm::radians(e.x)), 0.f, 1e-3f);
  EXPECT_NEAR(std::sin(glm::radians(e.z)), 0.f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Targets, CopSteerTest,
                         ::testing::Values(SteerCase{"Ahead", {0, 0, 40}, 0, 0},
                                           SteerCase{"Right", {30, 0, 5}, 1, 1},
                                           SteerCase{"Left", {-30, 0, 5}, -1, -1},
                                           SteerCase{"BehindRight", {6, 0, -40}, 1, 1},
                                           SteerCase{"BehindLeft", {-6, 0, -40}, -1, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CopAITest, OnAStraightItSpeedsUpTowardTheTopSpeed) {
  CopAI& ai = Chaser({0, 0, 400});
  Frames(5);
  const float early = ai.speed;
  Frames(150);
  EXPECT_GT(ai.speed, early);
  EXPECT_GT(ai.speed, gm()->enemyInitSpeed);
  EXPECT_LT(ai.speed, gm()->enemyTopSpeed);
  EXPECT_FALSE(ai.skid);
  // The body goes as fast as the driver says, straight ahead.
  const Vec3 v = ai.gameObject().GetComponent<Rigidbody>()->velocity();
  EXPECT_NEAR(FlatSpeed(ai), glm::length(ai.curVel) * ai.speed, 0.5f);
  EXPECT_GT(v.z, 0.f);
}

TEST_F(CopAITest, SpeedRulesOfTheKinds) {
  gm()->enemyInitSpeed = 13.f;
  CopAI& plain = Chaser({0, 0, 400});
  CopAI& manual = Chaser({0, 0, 400}, [](CopAI& a) {
    a.manualSpeed = true;
    a.minMax = {4.f, 7.f};
  });
  CopAI& kamikaze = Chaser({0, 0, 400}, [](CopAI& a) {
    a.kamikaze = true;
    a.speed = 30.f;
  });
  EXPECT_FLOAT_EQ(plain.speed, 13.f);  // the car preset's pursuer speed
  EXPECT_FLOAT_EQ(manual.speed, 7.f);  // its own, whatever the preset says
  EXPECT_FLOAT_EQ(kamikaze.speed, 30.f);
  manual.gameObject().transform.SetPosition({-40, 0, 0});
  kamikaze.gameObject().transform.SetPosition({40, 0, 0});
  Frames(100);
  EXPECT_FLOAT_EQ(kamikaze.speed, 30.f);  // never slows for turns
  EXPECT_GE(manual.speed, 4.f - 1e-3f);
  EXPECT_LE(manual.speed, 7.f + 1e-3f);
}

TEST_F(CopAITest, KamikazeBrakesForACarAhead) {
  CopAI& ai = Chaser({0, 0, 400}, [](CopAI& a) {
    a.kamikaze = true;
    a.speed = 20.f;
  });
  Frames(30);
  const float cruising = FlatSpeed(ai);
  EXPECT_GT(cruising, 5.f);
  // A parked pursuer 15 units ahead, across its path.
  GameObject& wall = Spawn(PursuerTemplate(), ai.transform().position() + Vec3(0, 0, 15), 90.f);
  wall.GetComponent<Rigidbody>()->isKinematic = true;
  wall.GetComponent<CopAI>()->SetEnabled(false);
  Frames(20);
  EXPECT_TRUE(ai.skid);
  EXPECT_LT(FlatSpeed(ai), cruising * 0.5f);
}

TEST_F(CopAITest, StopNearStopsForGoodOnceThePlayerCameClose) {
  CopAI& ai =
      Chaser({0, 0, 400}, [](CopAI& a) { a.movementOverride = MovementOverride::stopNear; });
  Frames(20);
  EXPECT_GT(FlatSpeed(ai), 3.f);
  EXPECT_FALSE(ai.nearCheckDone);
  const Vec3 at = ai.transform().position();
  const float heading = Yaw(ai.gameObject());
  PlaceCar(at + Vec3(8, 0, 0), 90.f);  // the car passes by and drives away
  Frames(200);
  EXPECT_TRUE(ai.nearCheckDone);
  EXPECT_TRUE(ai.rattilukko);
  EXPECT_LT(FlatSpeed(ai), 0.3f);
  EXPECT_NEAR(Yaw(ai.gameObject()), heading, 0.5f);  // kept its heading
  EXPECT_GT(glm::distance(car()->transform.position(), at), 30.f);
}

TEST_F(CopAITest, TurnNearCopiesThePlayersSteeringForFiveSeconds) {
  CopAI& ai =
      Chaser({0, 0, 400}, [](CopAI& a) { a.movementOverride = MovementOverride::turnNear; });
  PlaceCar({6, 0, 0}, 180.f);
  Frame();
  EXPECT_TRUE(ai.nearCheckDone);
  EXPECT_NEAR(ai.playerControlEnds, Now() + 5.f, 0.05f);
  PlaceCar({500, 0, 500});
  const float before = Yaw(ai.gameObject());
  Frames(10, kRight);  // the player steers right: so does the pursuer
  EXPECT_GT(Yaw(ai.gameObject()) - before, 20.f);
  EXPECT_FLOAT_EQ(ai.steer, 1.f);
  EXPECT_LT(ai.brake, 1.f);
}

TEST_F(CopAITest, BulletTimeSlowsItAndSuspendsTheCopiedSteering) {
  CopAI& ai = Chaser({0, 0, 400});
  Frames(60);
  ai.playerControlEnds = Now() + 10.f;
  EXPECT_TRUE(ai.hasPlayerControl());
  EditRun(*gm()).timeMode = TimeMode::bulletTime;
  EXPECT_FALSE(ai.hasPlayerControl());
  Frame();
  EXPECT_NEAR(FlatSpeed(ai), glm::length(ai.curVel) * ai.speed * ai.brake * 0.17f, 0.2f);
  EditRun(*gm()).timeMode = TimeMode::normal;
  EXPECT_TRUE(ai.hasPlayerControl());  // the copy resumes: its end time has not passed
}

TEST_F(CopAITest, HaltedGameHoldsItStill) {
  CopAI& ai = Chaser({0, 0, 400});
  Frames(30);
  EditRun(*gm()).inWarpZone = true;
  Frames(3);
  EXPECT_LT(FlatSpeed(ai), 0.1f);
  EditRun(*gm()).inWarpZone = false;
}

TEST_F(CopAITest, SpawnedAfterGameOverItNeverChases) {
  EditRun(*gm()).gameOver = true;
  CopAI& ai = Chaser({0, 0, 40});
  EXPECT_TRUE(ai.didEnd);
  Frames(30);
  EXPECT_LT(FlatSpeed(ai), 0.1f);
  EXPECT_NEAR(Yaw(ai.gameObject()), 0.f, 1e-3f);
}

TEST_F(CopAITest, FallingBelowTheWorldTakesItOutOfControl) {
  CopAI& ai = Chaser({0, 0, 40});
  Frames(5);
  ai.gameObject().transform.SetPosition({0, -6, 0});
  Frame();
  EXPECT_TRUE(ai.bump);
  const float heading = Yaw(ai.gameObject());
  marker->transform.SetPosition({50, -6, 0});
  Frames(10);
  EXPECT_NEAR(Yaw(ai.gameObject()), heading, 1e-3f);  // it no longer steers
}

}  // namespace
}  // namespace pursuit::testing
