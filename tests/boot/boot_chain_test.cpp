// The start-up chain: resolution cap, first-run settings and where the splash
// screen goes next, and the loading scene.
#include <gtest/gtest.h>

#include "boot/boot_steps.h"
#include "boot/my_scene_loader.h"
#include "boot/rate_panels.h"
#include "engine/core/world.h"
#include "engine/store/prefs.h"
#include "engine/store/prefs_system.h"

namespace pursuit {
namespace {

// Tests the start-up choices by their results: returned sizes, stored keys and the name of the
// current scene. The resolution cap is called as a plain function, while the other tests build a
// BootWorld. There a launch reads and writes the preferences store, so one launch's state decides
// the next, and scene changes take effect only as frames are run. Tests therefore set the keys
// first, then launch or step the world, then look.
TEST(ResolutionPresetTest, CapsTheLongSide) {
  const struct {
    int w, h;
    int outW, outH;
    bool changed;
  } cases[] = {
      {1920, 1080, 1280, 720, true}, {720, 1280, 720, 1280, false}, {1080, 2340, 591, 1280, true},
      {1280, 720, 1280, 720, false}, {2560, 1600, 1280, 800, true}, {1600, 1600, 1280, 1280, true},
  };
  // The short side is scaled by the same factor and rounded: 1080 x 2340 has the factor 1280 /
  // 2340, and 1080 times that is 590.8, giving 591. A long side of exactly 1280 counts as
  // unchanged.
  for (const auto& c : cases) {
    const Resolution r = ResolutionPreset::Capped(c.w, c.h, 1280);
    EXPECT_EQ(r.width, c.outW) << c.w << "x" << c.h;
    EXPECT_EQ(r.height, c.outH) << c.w << "x" << c.h;
    EXPECT_EQ(r.changed, c.changed) << c.w << "x" << c.h;
  }
}

struct BootWorld {
  World world;
  BootWorld() {
    world.AddSystem<PrefsSystem>();
    // These scenes are empty because only their names are checked. The loader test relies on "x"
    // and "nowhere" staying out of this list.
    for (const char* name : {"game", "rate", "agreement", "splash", "preload", "resolutionPreset"})
      world.scenes().Register(name, [](World&) {});
    world.scenes().Register(
        "blankLoader", [](World& w) { w.CreateObject("BlankLoader").AddComponent<BlankLoader>(); });
  }
  // One launch's splash decision.
  std::string Launch() {
    // A new object for each launch means that the launch count can carry over only through the
    // store.
    FirstBootSettings settings;
    settings.Apply();
    return settings.whereTo;
  }
  void Run(double seconds) {
    for (double t = 0; t < seconds; t += 1 / 60.0) world.Frame(1 / 60.0);
  }
};

TEST(FirstBootSettingsTest, AgreementFirstThenTheRatingQuestionOnTheFifthLaunch) {
  BootWorld b;
  EXPECT_EQ(b.Launch(), "agreement");
  EXPECT_EQ(Prefs::GetInt("VideoFX"), 1) << "video effects start on";
  EXPECT_EQ(Prefs::GetString("strBestTime"), "0:00:00.00");
  Prefs::SetInt("AgreementDone", 1);
  std::vector<std::string> next;
  // The agreement launch counted as the first, so launches 2 to 4 go to the game and the fifth
  // asks. The sixth asks again because nothing has answered the question.
  for (int launch = 2; launch <= 6; ++launch) next.push_back(b.Launch());
  EXPECT_EQ(next, (std::vector<std::string>{"game", "game", "game", "rate", "rate"}));

  // RatingDone is still unset here, so both screens are due and the result shows which comes
  // first.
  Prefs::SetInt("AgreementDone", 0);
  EXPECT_EQ(b.Launch(), "agreement") << "a pending agreement wins over the rating";
  Prefs::SetInt("AgreementDone", 1);

  // "Not now": the question returns on the fifth launch after it.
  Prefs::SetInt("BootCount", 0);
  Prefs::SetInt("RatingDone", 0);
  next.clear();
  for (int launch = 1; launch <= 5; ++launch) next.push_back(b.Launch());
  EXPECT_EQ(next, (std::vector<std::string>{"game", "game", "game", "game", "rate"}));

  // Rated: never again, and the count stays put.
  Prefs::SetInt("BootCount", 999);
  // The count is far past five, so only this flag can be holding the question back.
  Prefs::SetInt("RatingDone", 1);
  for (int launch = 0; launch < 10; ++launch) EXPECT_EQ(b.Launch(), "game");
  EXPECT_EQ(Prefs::GetInt("BootCount"), 999);
}

TEST(FirstBootSettingsTest, EveryBootForgetsTheLastRunAndClosesTheCarMenu) {
  BootWorld b;
  Prefs::SetInt("FirstBootDone", 1);
  Prefs::SetInt("CarsMenu", 1);
  Prefs::SetInt("VideoFX", 0);
  b.Launch();
  // The key itself must be gone; a stored zero would not pass.
  EXPECT_FALSE(Prefs::HasKey("FirstBootDone"));
  EXPECT_EQ(Prefs::GetInt("CarsMenu"), 0);
  EXPECT_EQ(Prefs::GetInt("VideoFX"), 0) << "a player's choice is kept";
}

TEST(SceneLoaderTest, EveryChangePassesThroughTheBlankLoader) {
  const struct {
    const char* stored;
    const char* lands;
  } cases[] = {
      {"rate", "rate"}, {"", "game"}, {"x", "game"}, {"splash", "splash"}, {"nowhere", "game"}};
  for (const auto& c : cases) {
    BootWorld b;
    // Stopped time must not block the change, nor carry over into the next scene.
    b.world.time().SetTimeScale(0.f);
    MySceneLoader::LoadLevel(c.stored);
    // One frame reaches the loader; the later run gives it time to move on to the stored scene.
    b.world.Frame(1 / 60.0);
    EXPECT_EQ(b.world.sceneName(), "blankLoader");
    EXPECT_EQ(b.world.time().timeScale(), 1.f) << "the loader runs the clock again";
    b.Run(0.2);
    EXPECT_EQ(b.world.sceneName(), c.lands) << "stored \"" << c.stored << "\"";
  }
}

TEST(RatePanelsTest, ChoicesAreStoredAndActOnce) {
  BootWorld b;
  auto& rate = b.world.CreateObject("Rate").AddComponent<RatePanels>();
  rate.storeLink = "https://example.org/pursuit";
  rate.NotNow();
  EXPECT_EQ(Prefs::GetInt("BootCount"), 0);
  EXPECT_EQ(Prefs::GetInt("RatingDone"), 0);
  rate.RateApp();  // a second choice after the first is ignored
  EXPECT_EQ(Prefs::GetInt("RatingDone"), 0);
  b.Run(0.2);
  EXPECT_EQ(b.world.sceneName(), "game");

  // A second component is needed, since the first has already used up its one choice.
  auto& agreement = b.world.CreateObject("Agreement").AddComponent<RatePanels>();
  agreement.AcceptAgreement();
  EXPECT_EQ(Prefs::GetInt("AgreementDone"), 1);
}

}  // namespace
}  // namespace pursuit
