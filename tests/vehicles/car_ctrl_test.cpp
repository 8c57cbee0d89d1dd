// How the player's car answers its input: cruising, steering, sliding, the
// handbrake, the turbo, the double tap, the time stop and the odometer.
#include <cmath>

#include "support/run_state_access.h"
#include "vehicle_fixture.h"

namespace pursuit {
namespace {

using testing::Hold;
using testing::kBrake;
using testing::kLeft;
using testing::kRight;
using testing::kRightBrake;

class CarCtrlTest : public testing::VehicleFixture {};

// Input held for a number of frames on the car of `carIndex` (its preset).
struct Case {
  const char* what;
  int carIndex;
  Hold hold;
  int frames;
  float speedMin, speedMax;  // of the body over the ground
  float yawMin, yawMax;      // rad/s about up, + turns right
  bool sliding;              // grip below full grip
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

const Case kCases[] = {
    // OG: 11.3 x 2 = 22.6 cruising, full steer 4.75 x 0.022 x 30 = 3.135 rad/s.
    {"OgCruising", 0, {}, 150, 22.3f, 22.7f, -0.01f, 0.01f, false},
    {"OgFullRight", 0, kRight, 40, 14.f, 22.7f, 3.0f, 3.14f, true},
    {"OgFullLeft", 0, kLeft, 40, 14.f, 22.7f, -3.14f, -3.0f, true},
    // Muscle: 12.9 x 2.2 = 28.38, turns at 5 x 0.66 = 3.3 rad/s.
    {"MuscleCruising", 1, {}, 150, 28.f, 28.4f, -0.01f, 0.01f, false},
    {"MuscleFullRight", 1, kRight, 40, 10.f, 28.4f, 3.1f, 3.3f, true},
    // The handbrake bleeds speed toward 8.475 and weakens turning and grip.
    {"OgHandbrake", 0, kBrake, 150, 6.f, 19.f, -0.01f, 0.01f, false},
    // After 2 s of handbrake the turning is down to 0.1 + 0.9 x 0.996^100 = 0.70.
    {"OgHandbrakeRight", 0, kRightBrake, 100, 1.f, 19.f, 2.1f, 2.3f, true},
    // Rickshaw turns fast (7 x 0.66 = 4.62) and loses grip fast (deceleration 4).
    {"RickshawFullRight", 4, kRight, 40, 10.f, 24.1f, 4.4f, 4.62f, true},
};

class CarResponseTest : public testing::VehicleFixture,
                        public ::testing::WithParamInterface<Case> {};

TEST_P(CarResponseTest, HeldInputGivesSpeedYawAndGrip) {
  const Case& c = GetParam();
  StartRun(c.carIndex + 1, c.carIndex);
  ASSERT_NE(ctrl(), nullptr);
  Frames(c.frames, c.hold);
  EXPECT_GE(bodySpeed(), c.speedMin);
  EXPECT_LE(bodySpeed(), c.speedMax);
  const float yaw = body()->angularVelocity().y;
  EXPECT_GE(yaw, c.yawMin);
  EXPECT_LE(yaw, c.yawMax);
  EXPECT_EQ(cm().friction < cm().initFriction - 1e-3f, c.sliding)
      << "friction " << cm().friction << " of " << cm().initFriction;
  EXPECT_NEAR(body()->velocity().y, 0.f, 0.3f) << "stays on the ground";
  EXPECT_GT(car()->transform.up().y, 0.999f) << "never tips";
}

INSTANTIATE_TEST_SUITE_P(Presets, CarResponseTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(CarCtrlTest, RightWinsOverLeftAndReleasingStopsSteeringAtOnce) {
  StartRun();
  // A finger on the right half while the A key is held.
  const Hold both{{Key::A}, {{1000.f, 300.f}}, {false}};
  Frames(10, both);
  EXPECT_GT(ctrl()->steer, 0.5f);
  EXPECT_TRUE(ctrl()->playerDidInput);
  const float sliding = cm().friction;
  EXPECT_LT(sliding, cm().initFriction);
  Frame();
  EXPECT_EQ(ctrl()->steer, 0.f);
  EXPECT_GT(cm().friction, sliding) << "zero steering regains grip in the same frame";
}

TEST_F(CarCtrlTest, TurboRunsForItsFactorMinusOneSecondsAfterTheLastBoost) {
  StartRun();
  Frames(100);
  const float cruise = bodySpeed();
  ctrl()->Boost();
  EXPECT_FLOAT_EQ(cm().turbo, cm().carTurbo);
  int running = 0;
  for (int i = 0; i < 40; ++i) {
    Frame();
    if (gm()->run().enemyIsClose) {
      ++running;
      EXPECT_EQ(cm().accel, -1.f);
    }
  }
  // 1.3 - 1 = 0.3 s at 0.02 s a frame.
  EXPECT_NEAR(running, 15, 1);
  EXPECT_EQ(cm().turbo, 1.f);
  EXPECT_EQ(cm().accel, 0.f);
  EXPECT_FALSE(gm()->run().enemyIsClose);
  // Boosted every frame (a pursuer stays close): the car runs faster.
  for (int i = 0; i < 100; ++i) {
    ctrl()->Boost();
    Frame();
  }
  EXPECT_NEAR(bodySpeed(), cruise * cm().carTurbo, 0.5f);
}

TEST_F(CarCtrlTest, TheBodyPitchesUnderTurboAndRollsIntoTheTurn) {
  StartRun();
  GameObject* bodyNode = ctrl()->carBody.get();
  ASSERT_NE(bodyNode, nullptr);
  Frames(100, kRight);
  const Vec3 e = bodyNode->transform.localEulerAngles();
  EXPECT_NEAR(e.z, 19.f, 1.f) << "roll of steer x tiltAngle";
  for (int i = 0; i < 100; ++i) {
    ctrl()->Boost();
    Frame();
  }
  EXPECT_NEAR(DeltaAngle(0.f, bodyNode->transform.localEulerAngles().x), -5.f, 0.5f);
}

TEST_F(CarCtrlTest, ACarWithoutABodyNodeDrivesWithoutTilt) {
  StartRun();
  ctrl()->carBody = nullptr;
  Frames(150, kRight);
  EXPECT_GT(bodySpeed(), 10.f);
}

struct TapCase {
  const char* what;
  int gapFrames;  // between the two taps
  int counterAfter;
};

TEST_F(CarCtrlTest, DoubleTapWithinThreeTenthsOfASecond) {
  const TapCase cases[] = {
      {"quick", 5, 0},     // 0.1 s: the second tap completes the double tap
      {"at 0.28", 14, 0},  // still inside 0.3 s
      {"slow", 20, 1},     // 0.4 s: the first tap expired, the second starts again
  };
  StartRun();
  for (const TapCase& c : cases) {
    SCOPED_TRACE(c.what);
    Frames(30);
    EXPECT_EQ(ctrl()->touchCounter, 0);
    Frame({{}, {{300.f, 300.f}}, {true}});
    EXPECT_EQ(ctrl()->touchCounter, 1);
    for (int i = 0; i < c.gapFrames - 1; ++i) Frame();
    cm().friction = cm().sideFriction;  // sliding, so the grip nudge shows
    Frame({{}, {{300.f, 300.f}}, {true}});
    EXPECT_EQ(ctrl()->touchCounter, c.counterAfter);
    EXPECT_EQ(cm().friction > cm().sideFriction + 0.015f, c.counterAfter == 0)
        << "the double tap gives grip back";
  }
}

TEST_F(CarCtrlTest, ASecondFingerLandingCountsAsTheSecondTap) {
  StartRun();
  Frames(5);
  Frame({{}, {{300.f, 300.f}}, {true}});
  Frames(3, {{}, {{300.f, 300.f}}, {false}});
  Frame({{}, {{300.f, 300.f}, {900.f, 300.f}}, {false, true}});
  EXPECT_EQ(ctrl()->touchCounter, 0);
  EXPECT_TRUE(std::isinf(ctrl()->nextTouchTime));
  EXPECT_TRUE(cm().Handbrake()) << "and two fingers hold the handbrake";
}

TEST_F(CarCtrlTest, UseItemClearsAPendingTap) {
  StartRun();
  Frames(5);
  Frame({{}, {{300.f, 300.f}}, {true}});
  ASSERT_EQ(ctrl()->touchCounter, 1);
  Frame({{Key::Up}, {}, {}});
  EXPECT_EQ(ctrl()->touchCounter, 0);
  EXPECT_TRUE(std::isinf(ctrl()->nextTouchTime));
}

TEST_F(CarCtrlTest, ATimeStopHoldsTheCarAndItsSteering) {
  StartRun();
  Frames(20, kRight);
  const float steer = ctrl()->steer;
  EditRun(*gm()).timeMode = TimeMode::stopped;
  Frames(5, kLeft);
  EXPECT_EQ(ctrl()->steer, steer);
  EXPECT_LT(bodySpeed(), 0.3f);
  EXPECT_NEAR(body()->angularVelocity().y, 0.f, 1e-3f);
  EditRun(*gm()).timeMode = TimeMode::normal;
  EditRun(*gm()).inWarpZone = true;
  Frames(3);
  EXPECT_LT(bodySpeed(), 0.3f);
  EditRun(*gm()).inWarpZone = false;
  Frames(60);
  EXPECT_GT(bodySpeed(), 15.f);
}

TEST_F(CarCtrlTest, NothingMovesBeforeTheRunOrWhilePaused) {
  Boot();
  MakeCars(1);
  ASSERT_TRUE(world.LoadSceneNow("game"));
  Frames(30);
  ASSERT_NE(ctrl(), nullptr);
  EXPECT_EQ(glm::length(ctrl()->curVel), 0.f);
  gm()->GameStart();
  Frames(30);
  EXPECT_GT(bodySpeed(), 10.f);
  gm()->PauseToggle();
  ASSERT_TRUE(gm()->paused);
  const Vec3 at = car()->transform.position();
  Frames(30);
  EXPECT_EQ(car()->transform.position(), at) << "the clock stops while paused";
}

TEST_F(CarCtrlTest, WithAGripEffectTheHandbrakeKeepsTheNormalRate) {
  // Drift angle after a hard right with the handbrake, without and with an effect
  // (a factor of 1, so only the rate differs). Between the two the car cruises
  // straight until grip, turning and speed are back.
  StartRun();
  float angles[2];
  for (int effect = 0; effect < 2; ++effect) {
    Frames(200);
    EXPECT_NEAR(cm().rotModifier, 1.f, 1e-3f);
    if (effect) cm().ExternalModifier(1.f, 100.f);
    Frames(30, kRightBrake);
    angles[effect] = ctrl()->angle;
    EXPECT_EQ(ctrl()->skid, !effect) << "no skid marks under an effect";
  }
  EXPECT_GT(angles[0], angles[1] + 10.f) << angles[0] << " vs " << angles[1];
}

TEST_F(CarCtrlTest, TheOdometerGetsTheMileageOnceRoundedHalfToEven) {
  struct MileCase {
    float mileage;
    int reported;
  };
  const MileCase cases[] = {{2.5f, 2}, {3.5f, 4}, {7.49f, 7}};
  StartRun();
  for (const MileCase& c : cases) {
    CarData* data = general().currentCar();
    ASSERT_NE(data, nullptr);
    const int before = data->odometer;
    GameObject& go = *car();
    CarCtrl& carCtrl = *ctrl();
    go.SetActive(false);  // reports what it drove so far
    carCtrl.mileageUpdated = false;
    carCtrl.mileage = c.mileage;
    go.SetActive(true);
    go.SetActive(false);
    go.SetActive(true);
    go.SetActive(false);
    EXPECT_EQ(data->odometer - before, c.reported) << c.mileage;
    go.SetActive(true);
  }
}

TEST_F(CarCtrlTest, DrivingCountsTheDistanceTravelled) {
  StartRun();
  const Vec3 start = car()->transform.position();
  Frames(100);
  const float driven = glm::distance(start, car()->transform.position());
  EXPECT_NEAR(ctrl()->mileage, driven, driven * 0.05f);
}

}  // namespace
}  // namespace pursuit
