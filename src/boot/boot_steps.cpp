/*
 * Carries a launch from its first scene towards the game, or to a screen that must come before it.
 * Each step does its work in Start and then schedules a named, delayed call that loads the next
 * scene. The splash step can also be left early by input, so it keeps a flag and cancels the
 * pending call to leave only once. Results that outlive a scene, such as the capped resolution and
 * the launch count, go through Prefs.
 */
#include "boot/boot_steps.h"

#include <algorithm>

#include "boot/my_scene_loader.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/store/prefs.h"
#include "progress/my_utils.h"
#include "progress/pref_keys.h"
#include "progress/prefs_x.h"

namespace pursuit {

void Preloader::Start() {
  if (Prefs::HasKey(pref::kScoreAutoSyncDone)) Prefs::DeleteKey(pref::kScoreAutoSyncDone);
  Invoke("Onwards", 0.5f, [] { MySceneLoader::LoadLevelDirectly("resolutionPreset"); });
}

// Shrinks both sides by one ratio so the long side becomes maxReso: 1920x1080 with a cap of 1280
// gives 1280x720, and 1080x1920 gives 720x1280. A screen that already fits comes back as it is,
// with changed false.
Resolution ResolutionPreset::Capped(int screenWidth, int screenHeight, int maxReso) {
  if (screenWidth <= maxReso && screenHeight <= maxReso) {
    return {screenWidth, screenHeight, false};
  }
  const int longSide = std::max(screenWidth, screenHeight);
  const int shortSide = std::min(screenWidth, screenHeight);
  const float ratio = static_cast<float>(longSide) / static_cast<float>(shortSide);
  const int shortCapped = MyUtils::RoundHalfEven(static_cast<float>(maxReso) / ratio);
  if (screenWidth >= screenHeight) return {maxReso, shortCapped, true};
  return {shortCapped, maxReso, true};
}

void ResolutionPreset::Start() {
  // Without a screen (a bare test world) there is nothing to cap.
  const Screen* screen = Screen::current();
  const Resolution r = screen ? Capped(screen->width(), screen->height(), maxReso) : Resolution{};
  if (r.changed) log::Dev("RESO: {} : {}", maxReso, std::min(r.width, r.height));
  // The front end reads this back and draws at most that many pixels.
  Prefs::SetString(pref::kCurrentResolution,
                   std::to_string(r.width) + "x" + std::to_string(r.height));
  world().time().SetTimeScale(1.f);
  Invoke("Onwards", 0.3f, [] { MySceneLoader::LoadLevel("splash"); });
}

void FirstBootSettings::Apply() {
  if (Prefs::HasKey(pref::kFirstBootDone)) Prefs::DeleteKey(pref::kFirstBootDone);
  if (!Prefs::HasKey(pref::kVideoFX)) PrefsX::SetBool(pref::kVideoFX, true);
  if (!Prefs::HasKey(pref::kStrBestTime)) Prefs::SetString(pref::kStrBestTime, "0:00:00.00");
  Prefs::SetInt(pref::kCarsMenu, 0);
  int bootCount = Prefs::GetInt(pref::kBootCount);
  // Counting stops at 999, the value RatePanels::RateApp stores to end the rating prompts.
  if (bootCount <= 998) Prefs::SetInt(pref::kBootCount, ++bootCount);
  // This tests the count after the increment: a stored 4 becomes 5 and selects the rating screen,
  // while a stored 998 becomes 999 and does not.
  if (bootCount <= 998 && Prefs::GetInt(pref::kRatingDone) <= 0 && bootCount > 4) whereTo = "rate";
  // The agreement comes before everything else.
  if (Prefs::GetInt(pref::kAgreementDone) <= 0) whereTo = "agreement";
}

void FirstBootSettings::Start() {
  Apply();
  shownAt_ = world().time().realTime();
  Invoke("Onwards", 5.f, [this] {
    leaving_ = true;
    MySceneLoader::LoadLevel(whereTo);
  });
}

void FirstBootSettings::Update() {
  if (leaving_ || world().time().realTime() - shownAt_ < skippableAfter) return;
  const Input* in = Input::current();
  if (!in || !in->anyKeyDown()) return;
  leaving_ = true;
  // Left pending, the five-second call would load the scene a second time.
  CancelInvoke("Onwards");
  MySceneLoader::LoadLevel(whereTo);
}

}  // namespace pursuit
