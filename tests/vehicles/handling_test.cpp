// The handling state: presets by car index, the special-tile interval, the
// handbrake easing and the external grip effect.
#include "vehicle_fixture.h"

namespace pursuit {
namespace {

class HandlingTest : public testing::VehicleFixture {
 protected:
  void SetUp() override { Boot(); }
};

// A car index, the preset it must map to and its special-tile interval in seconds.
struct PresetCase {
  int car;
  const char* preset;
  int specialRate;
};

// The interval belongs to the car, not to the preset: cars 57 and 59 both use PresetMuscle but get
// 13 and 20. Indices such as -3 and 100 fall back to PresetOG with 20.
TEST_F(HandlingTest, PresetsByCarIndex) {
  const PresetCase cases[] = {
      {0, "PresetOG", 17},       {22, "PresetOG", 14},      {100, "PresetOG", 20},
      {-3, "PresetOG", 20},      {57, "PresetMuscle", 13},  {59, "PresetMuscle", 20},
      {1, "PresetMuscle", 17},   {2, "PresetHearse", 12},   {3, "PresetSedan", 17},
      {60, "PresetRickshaw", 20}, {11, "PresetRV", 10},     {16, "PresetBeast", 14},
      {38, "PresetTruck", 11},   {56, "PresetRally", 11},   {33, "PresetMuscle", 13},
      {42, "PresetSuper", 12},   {62, "PresetScrap", 20},   {58, "PresetScrap", 20},
  };
  for (const PresetCase& c : cases) {
    SCOPED_TRACE(c.car);
    EXPECT_EQ(HandlingPresetOf(PresetIdOfCar(c.car)).name, c.preset);
    cm().Preset(c.car);
    EXPECT_EQ(cm().specialTileRate, c.specialRate);
    // Choosing a preset also restarts the timer, so the next special tile is due one full interval
    // from now.
    EXPECT_NEAR(cm().specialTileAt, world.time().time() + c.specialRate, 1e-4);
  }
}

TEST_F(HandlingTest, APresetWritesItsValuesAndLeavesTheModifiers) {
  // Values that differ from the resting ones, so a preset that reset a modifier or the tilt would
  // show in the last four checks.
  cm().frictionModifier = 0.7f;
  cm().rotModifier = 0.4f;
  cm().turbo = 1.2f;
  cm().tiltAngle = 11.f;
  cm().Preset(6);  // rally
  EXPECT_FLOAT_EQ(cm().speed, 13.f);
  EXPECT_FLOAT_EQ(cm().initSpeed, 13.f);
  EXPECT_FLOAT_EQ(cm().minSpeed, 11.05f);
  EXPECT_FLOAT_EQ(cm().friction, 2.5f);
  EXPECT_FLOAT_EQ(cm().initFriction, 2.5f);
  EXPECT_FLOAT_EQ(cm().sideFriction, 1.15f);
  EXPECT_FLOAT_EQ(cm().turnSpeed, 4.8f);
  EXPECT_EQ(cm().angleLimit, 100);
  EXPECT_FLOAT_EQ(cm().carTurbo, 1.32f);
  EXPECT_FLOAT_EQ(cm().frictionModifier, 0.7f);
  EXPECT_FLOAT_EQ(cm().rotModifier, 0.4f);
  EXPECT_FLOAT_EQ(cm().turbo, 1.2f);
  EXPECT_FLOAT_EQ(cm().tiltAngle, 11.f);
}

// The handbrake eases speed down toward minSpeed, sliding lowers grip toward sideFriction, and a
// boost multiplies the speed. A preset that broke one of these orders would turn the effect round.
TEST_F(HandlingTest, EveryPresetKeepsSpeedAboveItsHandbrakeSpeed) {
  for (const HandlingPreset& p : HandlingPresets()) {
    SCOPED_TRACE(std::string(p.name));
    EXPECT_LT(p.minSpeed, p.speed);
    EXPECT_LT(p.sideFriction, p.friction);
    EXPECT_GT(p.carTurbo, 1.f);
  }
}

TEST_F(HandlingTest, DeveloperModeGivesATwoSecondInterval) {
  cm().EnterDeveloperMode();
  for (int car : {0, 11, 59, 200}) {
    cm().Preset(car);
    EXPECT_EQ(cm().specialTileRate, 2) << car;
  }
  // The last preset has just restarted the timer, so the tile is still two seconds away.
  EXPECT_FALSE(cm().isSpecialAvailable());
}

TEST_F(HandlingTest, TheSpecialTileTimerFollowsGameTime) {
  cm().SetSpecialRate(1);
  EXPECT_FALSE(cm().isSpecialAvailable());
  Frames(60);  // 1.2 s
  EXPECT_TRUE(cm().isSpecialAvailable());
  // Starts the interval again from the current time; without this call the tile would stay
  // available.
  cm().UpdateSpecialTileAt();
  EXPECT_FALSE(cm().isSpecialAvailable());
}

// Two seconds of braking must move the values without reaching their floors. Turning and grip are
// back two seconds after release, while speed returns more slowly: within 0.6 at first and within
// 0.01 only after eight seconds more.
TEST_F(HandlingTest, TheHandbrakeEasesTheModifiersAndReleasingBringsThemBack) {
  cm().Preset(0);
  Frames(100, testing::kBrake);
  EXPECT_LT(cm().speed, cm().initSpeed);
  EXPECT_GT(cm().speed, cm().minSpeed);
  EXPECT_LT(cm().frictionModifier, 0.8f);
  EXPECT_GT(cm().frictionModifier, cm().minfrictionModifier);
  EXPECT_LT(cm().rotModifier, 0.8f);
  Frames(100);
  EXPECT_NEAR(cm().frictionModifier, 1.f, 1e-3f);
  EXPECT_NEAR(cm().rotModifier, 1.f, 1e-3f);
  EXPECT_GT(cm().speed, cm().initSpeed - 0.6f);
  Frames(400);
  EXPECT_NEAR(cm().speed, cm().initSpeed, 1e-2f);
}

// A renewal replaces the end time and does not add to it. The effect is still on 0.4 s after the
// second contact and gone after 26 frames, which is 0.52 s.
TEST_F(HandlingTest, AnEffectRenewedBeforeItsEndLastsFromTheLastContact) {
  cm().Preset(0);
  cm().ExternalModifier(0.8f, 0.5f);
  Frames(15);  // 0.3 s
  cm().ExternalModifier(0.8f, 0.5f);
  Frames(20);  // 0.7 s after the first contact, 0.4 s after the second
  EXPECT_TRUE(cm().isExternalEffect());
  Frames(6);  // past 0.5 s after the second
  EXPECT_FALSE(cm().isExternalEffect());
  EXPECT_EQ(cm().externalFriction, 1.f);
}

TEST_F(HandlingTest, GripDrainsUnderAnEffectAndComesBackAtOnceWhenItEnds) {
  cm().Preset(0);
  cm().ExternalModifier(0.8f, 10.f);
  // Twelve steps at 0.8 leave about 0.07 of the grip, so a full grip of 2 falls to about 0.14 by
  // the factor alone.
  for (int i = 0; i < 12; ++i) cm().Pito();
  EXPECT_LT(cm().friction, 0.3f) << "the factor applies again at every grip step";
  // A known low value, so the full grip checked next can only come from ending the effect.
  cm().friction = 0.2f;
  cm().EndExternalEffects();
  EXPECT_FLOAT_EQ(cm().friction, cm().initFriction);
}

TEST_F(HandlingTest, TheDoubleTapNudgesGripWithinItsBounds) {
  cm().Preset(0);
  cm().friction = 0.95f;
  cm().frictionModifier = 0.5f;
  Frame();
  // Adds 0.02 to the grip. The second call starts from 1.99 and would reach 2.01, so it must stop
  // at 2.
  cm().ManualGrip();
  EXPECT_NEAR(cm().friction, 0.97f, 1e-4f);
  EXPECT_NEAR(cm().frictionModifier, 0.52f + 0.02f * 5 * 0.48f, 0.02f);
  cm().friction = 1.99f;
  cm().ManualGrip();
  EXPECT_FLOAT_EQ(cm().friction, 2.f) << "never above full grip";
}

TEST_F(HandlingTest, ASecondHandlingStateRemovesItself) {
  GameObject& extra = world.CreateObject("Extra");
  extra.AddComponent<CarManager>();
  Frame();
  // The object goes with its duplicate component, while the first handling state stays the
  // instance.
  EXPECT_EQ(world.Find("Extra"), nullptr);
  EXPECT_NE(CarManager::Instance(), nullptr);
}

}  // namespace
}  // namespace pursuit
