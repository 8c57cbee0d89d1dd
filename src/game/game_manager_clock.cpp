// The run clock and what runs with it: the distance from the start point, the
// combo of wrecks in quick succession, the time milestones of an ordinary run
// and the rounds of the rounds stage, the three time modes (normal, slow
// motion, stopped), the special locations near the car with their notice, the
// trophy arrow, and the screen vignette.
#include <cctype>
#include <cmath>
#include <limits>
#include <string>

#include "audio/sound_manager.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/post_effect.h"
#include "game/game_manager.h"
#include "progress/general_manager.h"
#include "progress/my_utils.h"
#include "progress/trophy_types.h"
#include "services/gp_ids.h"
#include "vehicles/player_clone.h"
#include "world/ground_manager.h"
#include "world/pool_manager.h"
#include "world/spawn_set.h"

namespace pursuit {

namespace {

// The milestones of an ordinary run, highest first, and their banners.
constexpr float kMilestones[] = {180.f, 150.f, 120.f, 90.f, 60.f, 30.f};
// Paired by index with kMilestones, so both lists must keep the same length and order.
constexpr const char* kMilestoneTexts[] = {"180 SEC!", "150 SEC!", "120 SEC!",
                                           "90 SEC!",  "60 SEC!",  "30 SEC!"};
constexpr float kBannerSeconds = 1.4f;
constexpr float kComboTextSeconds = 0.6f;
// The nearby-location notice shows within 70 units of the location.
constexpr float kNearbySquared = 4900.f;
// Seconds between searches for the closest location when more than one is listed.
constexpr float kSeekInterval = 0.5f;

// Levels count from zero but are shown from one: level 0 reads ROUND 1.
std::string RoundText(int level) { return "ROUND " + std::to_string(level + 1); }

}  // namespace

float GameManager::gameTime() const { return static_cast<float>(world().time().time()); }

std::string GameManager::getFormattedTime() const { return MyUtils::FormattedTime(run_.myTime); }

void GameManager::TimeStepTimer(std::string_view text, float seconds) {
  ForBothCanvases([&](CanvasMenu& c) { c.TimeStepTimer(text, seconds); });
}

void GameManager::NameTimer(std::string_view text, float seconds) {
  ForBothCanvases([&](CanvasMenu& c) { c.NameTimer(text, seconds); });
}

void GameManager::SetVignette(bool on, Color color) {
  PostEffect* post = cameraPostProcess.get();
  if (!post || !post->profile) return;
  post->profile->vignette.enabled = on;
  post->profile->vignette.color = color;
}

void GameManager::GameOverTexts(int level) {
  // The round is stored once, before the canvases are told, so that both show the same previous
  // record.
  const int previous = CanvasMenu::StoreHighestRound(level);
  ForBothCanvases([&](CanvasMenu& c) { c.GameOver(level, previous); });
}

// --- distance -----------------------------------------------------------------------

void GameManager::TrackDistance() {
  const Vec3 p = getPlayerPos();
  // Height is dropped, so the distance is measured on the ground plane. From a start at 0, 0, a
  // car at x 30, y 5, z 40 is 50 away.
  run_.playerCurPos = {p.x, p.z};
  run_.playerDist = glm::distance(run_.playerStartPos, run_.playerCurPos);
  if (run_.playerDist > run_.playerTopDist) {
    // The record is kept to two decimals: 12.3456 becomes 1234.56, rounds to 1235 and is stored as
    // 12.35.
    run_.playerTopDist =
        static_cast<float>(MyUtils::RoundHalfEven(run_.playerDist * 100.0) / 100.0);
  }
}

// --- combos ----------------------------------------------------------------------------

void GameManager::ComboWindow() {
  // Once the window has passed, the count returns to 1, which stands for the next wreck itself,
  // and the zeroed position tells CarCrash that there is no wreck to chain from.
  if (gameTime() > run_.comboTime) {
    run_.comboCount = 1;
    run_.previousDeathPos2D = Vec2(0.f);
  }
}

// Adds a wreck to the combo if it follows the last one closely in time and place. The squared
// distance is compared with comboSpace directly, so comboSpace is in squared units.
void GameManager::CarCrash(Vec3 position) {
  const float now = gameTime();
  const Vec2 at{position.x, position.z};
  const Vec2 d = at - run_.previousDeathPos2D;
  // The zero vector serves as the mark for no previous wreck, as ComboWindow leaves it.
  const bool hadPrevious = run_.previousDeathPos2D != Vec2(0.f);
  if (!run_.gameOver && now < run_.comboTime && run_.carCrashes >= 2 &&
      glm::dot(d, d) < comboSpace && hadPrevious) {
    ++run_.comboCount;
    // A count of 2 passes silently, and the first banner reads 3X COMBO!
    if (run_.comboCount >= 3) {
      if (PoolManager* pools = PoolManager::Instance())
        pools->RespawnPooled("flashLarge", position);
      const std::string text = std::to_string(run_.comboCount) + "X COMBO!";
      const Camera* cam = mainCam.get();
      // Without a usable camera the banner still shows, only its position is left where it was.
      const bool placeable = cam && cam->pixelWidth() > 0 && cam->pixelHeight() > 0;
      const Vec3 screen = placeable ? cam->WorldToScreenPoint(position) : Vec3(0.f);
      ForBothCanvases([&](CanvasMenu& c) {
        if (placeable) c.SetComboPos(screen);
        c.ComboTextTimer(text, kComboTextSeconds);
      });
    }
  }
  // Recorded for every wreck, counted or not, so each one reopens the window and the next is
  // measured from the latest wreck rather than the first.
  run_.previousDeathPos2D = at;
  run_.comboTime = now + comboTimeWindow;
}

// --- milestones and rounds -----------------------------------------------------------------

void GameManager::MilestoneStep() {
  // Walks from the highest milestone down. With six notifiers, i = 0 checks index 5 for 180
  // seconds and i = 5 checks index 0 for 30. The list must hold one flag per milestone, since a
  // shorter one would take n below zero.
  for (size_t i = 0; i < std::size(kMilestones); ++i) {
    // notifiers are kept lowest first: 30 s is index 0.
    const size_t n = run_.notifiers.size() - 1 - i;
    if (run_.myTime >= kMilestones[i] && !run_.notifiers[n]) {
      run_.notifiers[n] = true;
      StrongBomb(getPlayerPos());
      TimeStepTimer(kMilestoneTexts[i], kBannerSeconds);
      return;  // at most one per frame
    }
  }
}

void GameManager::StartRounds() {
  // The level and the goal are set whether or not the stage is played in rounds; only the banner
  // and the first spawn set depend on useTimerReset.
  run_.level = 0;
  const float r = world().random().Range(goalStepMinMax.x, goalStepMinMax.y);
  run_.nextGoal = run_.currentGoalStep = r + run_.myTime;
  if (!useTimerReset) return;
  Invoke("DelayStart", 0.1f, [this] {
    TimeStepTimer("ROUND 1", kBannerSeconds);
    if (SpawnSet* sets = SpawnSet::Instance()) sets->StartFirstRound();
  });
}

void GameManager::TimerResetStep() {
  // During the break between rounds neither the meter nor the goal is looked at, until
  // ContinueTimerReset lifts the pause.
  if (run_.timerResetPause || run_.gameOver) return;
  // The meter runs down from full to empty: with a goal at 50, a step of 20 and the clock at 45,
  // the fill is 5 / 20 = 0.25. The check avoids dividing by a zero step.
  const float fill =
      run_.currentGoalStep > 0.f ? (run_.nextGoal - run_.myTime) / run_.currentGoalStep : 0.f;
  ForBothCanvases([&](CanvasMenu& c) { c.UpdateCollectMeter(true, fill); });
  if (!(run_.myTime > run_.nextGoal)) return;

  // The round is over: a new car, a clean stage, a short break.
  run_.nextGoal = std::numeric_limits<float>::infinity();
  // Noted before PlayerCarChange replaces the car further down.
  lastKnownPlayerPos = playerPos();
  if (GameObject* marker = playerMarker.get()) marker->transform.SetPosition(lastKnownPlayerPos);
  autoChangeBusy = true;
  ++run_.level;
  const std::string round = RoundText(run_.level);
  ForBothCanvases([&](CanvasMenu& c) { c.SetRoundTitle(true, round); });
  run_.currentGoalStep = world().random().Range(goalStepMinMax.x, goalStepMinMax.y);
  run_.nextGoal = run_.currentGoalStep + run_.myTime;
  // Keeps this step from running during the one second break. The goal just drawn is provisional,
  // since ContinueTimerReset draws another.
  run_.timerResetPause = true;
  ForBothCanvases([](CanvasMenu& c) { c.UpdateCollectMeter(false, 0.f); });
  Invoke("ContinueTimerReset", 1.f, [this] { ContinueTimerReset(); });
  DestroyAllWanderingPowerups();
  // The clones of the last round do not follow the new car.
  for (PlayerClone* clone : world().FindObjectsOfType<PlayerClone>()) clone->Remove();

  PlayerCarChange();
  autoChangeBusy = false;
  TimeStepTimer(round, kBannerSeconds);
  if (GroundManager* ground = GroundManager::Instance()) ground->NextMat();
  BeamEnemies();
  ItemWearOffSilent();
  if (SpawnSet* sets = SpawnSet::Instance()) sets->ChangeSet();
}

void GameManager::ContinueTimerReset() {
  // Drawn afresh and counted from now, so the break takes nothing from the round's length. With
  // the clock at 61 and a step of 20, the round ends after 81.
  run_.currentGoalStep = world().random().Range(goalStepMinMax.x, goalStepMinMax.y);
  run_.nextGoal = run_.currentGoalStep + run_.myTime;
  ForBothCanvases([](CanvasMenu& c) { c.UpdateCollectMeter(false, 0.f); });
  run_.timerResetPause = false;
}

// --- time modes -------------------------------------------------------------------------------

void GameManager::UpdateTimeMode() {
  // While paused, the time scale already in force is left as it is.
  if (paused) return;
  Time& time = world().time();
  // Read before this call changes it, so the fixed step in slow motion follows one call behind.
  // With a slow scale of 0.5, the first call still gives the full fixed step and the next one half
  // of it.
  const float scaleBefore = time.timeScale();
  switch (run_.timeMode) {
    case TimeMode::stopped:
      currentTimeScale = 0.f;
      fixedDeltaTime = origFixedDeltaTime;
      break;
    case TimeMode::bulletTime:
      currentTimeScale = bulletTimeScale;
      fixedDeltaTime = scaleBefore * origFixedDeltaTime;
      if (time.time() > run_.bulletTimeEnd) {
        // Also puts back the normal fixed step, undoing the slowed one set just above.
        RegulateTime();
        // Back to normal this very frame, not one slow frame later.
        currentTimeScale = regularTimeScale;
      }
      break;
    case TimeMode::normal:
      currentTimeScale = regularTimeScale;
      fixedDeltaTime = origFixedDeltaTime;
      break;
  }
  // The scale is written anew from timeMode on each unpaused call, so a lasting change of speed
  // has to go through the mode, not through SetTimeScale alone.
  time.SetTimeScale(currentTimeScale);
}

// Starts slow motion, or restarts it: a second call replaces the end time rather than adding to
// it.
void GameManager::BulletTime(float duration) {
  // The span on the game clock is duration times (bulletTimeScale - 0.1). With a scale of 0.5 and
  // a duration of 5, that is 2.5 - 0.5 = 2 seconds. A scale of 0.1 or less would leave no span at
  // all.
  run_.bulletTimeEnd = gameTime() + bulletTimeScale * duration - 0.1f * duration;
  run_.timeMode = TimeMode::bulletTime;
  if (SoundManager* sound = SoundManager::Instance()) sound->PitchAll(0.8f);
}

// Ends slow motion at once: the mode, the time scale, the fixed step and the sound pitch are all
// set here without waiting for the next UpdateTimeMode.
void GameManager::RegulateTime() {
  WarpDriveFX(false);
  run_.timeMode = TimeMode::normal;
  Time& time = world().time();
  if (time.timeScale() < 1.f) time.SetTimeScale(1.f);
  if (SoundManager* sound = SoundManager::Instance()) sound->PitchAll(1.f);
  time.SetTimeScale(regularTimeScale);
  fixedDeltaTime = origFixedDeltaTime;
}

void GameManager::StopTheTime() {
  // After game over the clock is no longer stopped from here.
  if (run_.gameOver || run_.timeMode == TimeMode::stopped) return;
  run_.timeMode = TimeMode::stopped;
}

void GameManager::UnStopTheTime() { run_.timeMode = TimeMode::normal; }

// Opening stops time and clears the combo text and game menu. Closing goes to normal time, since
// the mode before the popup is not remembered, so slow motion does not resume.
void GameManager::SetPopupPhase(bool open) {
  if (open) {
    StopTheTime();
    ForBothCanvases([](CanvasMenu& c) { c.ComboTextTimer("", 0.f); });
    ToggleMenus(MenuType::game, false);
    return;
  }
  run_.timeMode = TimeMode::normal;
  ToggleMenus(MenuType::game, true);
  // Clears the surroundings before play resumes.
  StrongBomb(getPlayerPos());
}

void GameManager::FoundTrophyMesh(int trophyType, MeshPtr mesh) {
  // The arrow is taken down even after game over, because its target has been picked up.
  HideArrow();
  if (run_.gameOver) return;
  if (SoundManager* sound = SoundManager::Instance()) sound->TrophyPicked();
  StopTheTime();
  ReportAchievement("achievement_found_a_trophy");
  // The type is used as an index into the trophy names, so a value outside them must go no
  // further.
  if (trophyType < 0 || trophyType >= TrophyTypes::kCount) return;
  if (GeneralManager* general = GeneralManager::Instance()) {
    general->InstantiateTrophyCamera(TrophyTypes::names[static_cast<size_t>(trophyType)],
                                     std::move(mesh));
  }
}

// --- special locations ---------------------------------------------------------------------------

void GameManager::AddSpecialToList(GameObject& tile, std::string_view specialID) {
  // A tile is listed once, and adding it again keeps the name it was first given.
  for (const SpecialSpot& s : spessut) {
    if (s.tile.get() == &tile) return;
  }
  spessut.push_back({&tile, std::string(specialID)});
  seekClosestSpecial = true;
}

void GameManager::RemoveSpecialFromList(const GameObject& tile) {
  for (auto it = spessut.begin(); it != spessut.end(); ++it) {
    if (it->tile.get() == &tile) {
      spessut.erase(it);
      // closestSpecial is left as it is; with seeking off, SpecialLocationStep treats nothing as
      // near and fades the notice out.
      if (spessut.empty()) seekClosestSpecial = false;
      return;
    }
  }
}

void GameManager::SpecialLocationStep() {
  // Tiles destroyed without signing off leave the list.
  std::erase_if(spessut, [](const SpecialSpot& s) { return !s.tile; });
  if (spessut.empty()) seekClosestSpecial = false;
  const Vec3 car = getPlayerPos();
  const float dt = world().time().deltaTime();
  if (seekClosestSpecial) {
    // A single location needs no comparison and is taken at once. With two or more, the distances
    // are compared only about every half second.
    if (spessut.size() == 1) {
      closestSpecial = spessut.front().tile;
    } else {
      seekTime += dt;
      if (seekTime > kSeekInterval) {
        seekTime = 0.f;
        float best = std::numeric_limits<float>::max();
        for (const SpecialSpot& s : spessut) {
          const float d = glm::distance(car, s.tile->transform.position());
          if (d < best) {
            best = d;
            closestSpecial = s.tile;
          }
        }
      }
    }
    // The sound and the name are given once, when the closest location changes, however far away
    // it is. Whether the name can be seen is decided by the alpha below.
    if (closestSpecial != previousClosestSpecial) {
      previousClosestSpecial = closestSpecial;
      if (!devMode) {
        if (SoundManager* sound = SoundManager::Instance()) sound->SpecialNearby();
        for (const SpecialSpot& s : spessut) {
          if (s.tile != closestSpecial) continue;
          nearbyText_.assign("NEARBY LOCATION:\n").append(s.specialID);
          // The cast to unsigned char is needed because toupper is undefined for negative values,
          // which a plain char may hold.
          for (char& c : nearbyText_)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
          ForBothCanvases([&](CanvasMenu& c) { c.SetSpecialName(nearbyText_); });
        }
      }
    }
  }
  const GameObject* closest = closestSpecial.get();
  bool near = false;
  if (seekClosestSpecial && closest) {
    const Vec3 d = car - closest->transform.position();
    near = glm::dot(d, d) < kNearbySquared;
  }
  // The notice takes one second to appear and half a second to vanish.
  if (near) {
    if (nearbyAlpha < 1.f) nearbyAlpha += dt;
  } else if (nearbyAlpha > 0.f) {
    nearbyAlpha -= 2.f * dt;
  }
  // A step may overshoot the ends: 0.95 plus a step of 0.1 gives 1.05, which is cut back to 1.
  nearbyAlpha = std::clamp(nearbyAlpha, 0.f, 1.f);
  ForBothCanvases([&](CanvasMenu& c) { c.SetSpecialNameAlpha(nearbyAlpha); });
}

void GameManager::SpecialEncounter(std::string_view id) {
  // An id is stored once per run however often the place is visited, while the flag and the
  // achievement are given on each encounter.
  if (!playerHasVisited(id)) run_.specialsFound.emplace_back(id);
  run_.specialEncounterFound = true;
  ReportAchievement(gp::achievement_secret_location_found);
}

bool GameManager::playerHasVisited(std::string_view id) const {
  for (const std::string& s : run_.specialsFound) {
    if (s == id) return true;
  }
  return false;
}

// --- the trophy arrow -----------------------------------------------------------------

void GameManager::ShowArrow(Vec3 target) {
  // A zero target means that there is none, which is also how HideArrow leaves it.
  if (target == Vec3(0.f) || !run_.gameStarted || run_.gameOver) return;
  arrowTargetSpot = target;
  if (GameObject* arrow = guideArrow.get()) arrow->SetActive(true);
}

void GameManager::HideArrow() {
  arrowTargetSpot = Vec3(0.f);
  if (GameObject* arrow = guideArrow.get()) arrow->SetActive(false);
}

void GameManager::GuideArrowStep() {
  GameObject* arrow = guideArrow.get();
  if (!arrow || !arrow->activeSelf()) return;
  const Vec3 car = getPlayerPos();
  arrowDir = arrowTargetSpot - car;
  // A target practically at the car gives no direction to look in, so the arrow only moves along
  // and keeps its last rotation.
  if (glm::dot(arrowDir, arrowDir) < 1e-8f) {
    arrow->transform.SetPosition(car);
    return;
  }
  arrow->transform.SetPositionAndRotation(car, LookRotation(arrowDir, kVecUp));
}

}  // namespace pursuit
