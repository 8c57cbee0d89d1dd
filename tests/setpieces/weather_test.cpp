// Weather rides on the camera rig while its stage piece is active and goes with
// it; the desert's rain comes only on some runs, a minute in.
#include "setpieces/weather.h"

#include "setpieces/setpiece_fixture.h"
#include "support/run_state_access.h"

namespace pursuit {
namespace {

using testing::SetPieceWorld;

class Weather : public SetPieceWorld {
 protected:
  void SetUp() override {
    SetPieceWorld::SetUp();
    rig = &world.CreateObject(kCameraRootName);
  }
  // Nothing else is attached to the rig in these tests, so its number of children is the number of
  // weather effects in place.
  size_t OnRig() const { return rig->children().size(); }
  GameObject* rig = nullptr;
};

TEST_F(Weather, SnowFollowsTheViewWhileItsPieceIsActive) {
  GameObject& flakes = world.CreateTemplate("Snow");
  GameObject& piece = world.CreateObject("Snowfall");
  piece.SetActive(false);
  piece.AddComponent<Snowfall>().snowTemplate = &flakes;
  // The second round shows that the piece brings its snow again after being switched off, and one
  // copy of it, not two.
  for (int round = 0; round < 2; ++round) {
    piece.SetActive(true);
    ASSERT_EQ(OnRig(), 1u) << round;
    // No offset from the rig, so the snow moves exactly with the view.
    EXPECT_EQ(rig->children()[0]->transform.localPosition(), kVecZero);
    piece.SetActive(false);
    Frame();
    EXPECT_EQ(OnRig(), 0u) << round;
  }
}

TEST_F(Weather, WithoutTheCameraRigSnowIsSkippedAndSaysSo) {
  world.Destroy(rig);
  // Lets the destruction finish, so that the search for the rig finds nothing. The fixture's rig
  // pointer must not be used from here on.
  Frame();
  GameObject& flakes = world.CreateTemplate("Snow");
  GameObject& piece = world.CreateObject("Snowfall");
  piece.SetActive(false);
  piece.AddComponent<Snowfall>().snowTemplate = &flakes;
  piece.SetActive(true);
  EXPECT_EQ(Logged("mainCamRoot not found"), 1);
}

TEST_F(Weather, RainComesAMinuteInOnARainyRunAndGoesWithItsPiece) {
  struct Case {
    float probability;
    bool rains;
  };
  // 0 and 1 make the random draw certain. Values outside that range act like the nearer end: -3
  // stays dry and 7 rains.
  for (const Case c : {Case{1.f, true}, Case{0.f, false}, Case{-3.f, false}, Case{7.f, true}}) {
    GameObject& rainTmpl = world.CreateTemplate("Rain");
    GameObject& thunderTmpl = world.CreateTemplate("Thunder");
    GameObject& piece = world.CreateObject("RandomRain");
    piece.SetActive(false);
    auto& rain = piece.AddComponent<RandomRain>();
    rain.probability = c.probability;
    rain.rainTemplate = &rainTmpl;
    rain.thunderTemplate = &thunderTmpl;
    piece.SetActive(true);
    Frame();
    // The decision falls at the start: on a dry run the component has already removed itself after
    // one frame, long before the minute is up.
    EXPECT_EQ(piece.GetComponent<RandomRain>() != nullptr, c.rains) << c.probability;
    // 59.5 s is just short of the minute and the next second takes it to 60.5 s, so the rain must
    // begin between the two checks.
    Run(59.5);
    EXPECT_EQ(OnRig(), 0u);
    Run(1.0);
    EXPECT_EQ(OnRig(), c.rains ? 1u : 0u) << c.probability;
    EXPECT_EQ(world.Find("Thunder") != nullptr, c.rains);
    EXPECT_EQ(Logged("ReportAchievement: achievement_bless_the_rains"), c.rains ? 1 : 0);
    piece.SetActive(false);
    Frame();
    EXPECT_EQ(OnRig(), 0u);
    // The template bears the same name, so this also relies on Find passing over templates.
    EXPECT_EQ(world.Find("Thunder"), nullptr);
    // The achievement is counted from the log, so a line left from this case would spoil the count
    // of the next.
    devLines.clear();
    world.Destroy(&piece);
    Frame();
  }
}

TEST_F(Weather, NoRainOnceTheRunIsOver) {
  GameObject& rainTmpl = world.CreateTemplate("Rain");
  GameObject& piece = world.CreateObject("RandomRain");
  piece.SetActive(false);
  auto& rain = piece.AddComponent<RandomRain>();
  rain.probability = 1.f;
  rain.rainTemplate = &rainTmpl;
  piece.SetActive(true);
  // Set after the piece has woken with rain certain, so the rain is already due and the end of the
  // run has to hold it back.
  EditRun(*gm()).gameOver = true;
  Run(61.0);
  EXPECT_EQ(OnRig(), 0u);
}

}  // namespace
}  // namespace pursuit
