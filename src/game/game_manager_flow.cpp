// Creation, the first frame, the per-frame dispatch, the start of a run, and
// the restart.
#include <cmath>

#include "audio/sound_manager.h"
#include "boot/my_scene_loader.h"
#include "engine/core/log.h"
#include "engine/core/routine_frames.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/post_effect.h"
#include "engine/render/render_quality.h"
#include "engine/render/render_system.h"
#include "engine/store/prefs.h"
#include "game/game_manager.h"
#include "progress/general_manager.h"
#include "progress/my_utils.h"
#include "progress/pref_keys.h"
#include "progress/prefs_x.h"
#include "progress/table_manager.h"
#include "services/ads_manager.h"
#include "vehicles/car_manager.h"
#include "vehicles/follower.h"
#include "world/pool_manager.h"

namespace pursuit {

GameManager* GameManager::Instance() {
  World* w = World::current();
  return w ? w->Instance<GameManager>() : nullptr;
}

void GameManager::RemapRefs(RefRemap& remap) {
  remap(canvasLandscape);
  remap(canvasPortrait);
  remap(respawn);
  remap(playerCars);
  remap(enemyCars);
  remap(spawners);
  remap(carsCamera);
  remap(carsSmoke);
  remap(skidSmoke);
  remap(mainCam);
  remap(cameraPostProcess);
  remap(warpZones);
  remap(playerMarker);
  remap(guideArrow);
  remap(player);
  remap(item);
  remap(pooledItems);
  remap(drone);
  remap(wreckingBall);
  remap(warpDriveCam);
  remap(beachBall);
  RemapCarRefs(remap);
}

// --- player accessors -----------------------------------------------------------

Vec3 GameManager::playerPos() const {
  const GameObject* car = player.get();
  return car ? car->transform.position() : Vec3(0.f);
}

Vec3 GameManager::getPlayerPos() const {
  if (autoChangeBusy) return lastKnownPlayerPos;
  return playerPos();
}

GameObject* GameManager::getPlayerTransform(bool bypassAltTarget) const {
  if (autoChangeBusy) return playerMarker.get();
  if (run_.useAltTarget && !bypassAltTarget) {
    if (GameObject* decoy = run_.altTarget.get()) return decoy;
  }
  return player.get();
}

// --- creation ---------------------------------------------------------------------

void GameManager::Awake() {
  readyAndWaiting = false;
  if (!GeneralManager::Instance()) {
    // The scene was opened without the boot chain.
    MySceneLoader::LoadLevel(splashscreen);
    world().Destroy(&gameObject());
    return;
  }
  if (!world().ClaimInstance(this)) {
    world().Destroy(&gameObject());
    return;
  }
  // It still leaves with its scene: every restart and scene change destroys it.
  gameObject().DontDestroyOnLoad();
  blastLists_.hits.reserve(64);
  blastLists_.cars.reserve(32);
  blastLists_.props.reserve(32);
  blastLists_.pushed.reserve(64);
  nearbyText_.reserve(64);
  carParts_.reserve(64);
  // The run's short routines (placement warnings, patches laid, warp entries)
  // find their frames kept when a few of a kind first overlap mid-chase.
  KeepRoutineFrames(4, 1024);
  visibilityParts.reserve(256);  // a car's parts, and the next car's at each round
  spessut.reserve(8);
  enemyWalk_.reserve(64);  // the powerups that touch every pursuer walk this copy
  massWalk_.reserve(128);  // as does wrecking or beaming up the whole chase
  // The first powerup fired counts towards the tutorial; the counter is written
  // now, while the scene loads, so that fire does not add the key mid-chase.
  if (!Prefs::HasKey(pref::kTutorialCount)) Prefs::SetInt(pref::kTutorialCount, 0);
  // Pooled pursuers come back to life mid-chase: their registration must find room.
  activeEnemies.reserve(128);
  enemiesUnderAttack.reserve(32);
  GeneralManager& general = *GeneralManager::Instance();
  ClosePanels();
  ScreenOrientation();
  general.CheckCurrentCarUnlockStatus();
  if (!playerCars.empty()) {
    int index = general.currentVehicleIndex;
    if (index < 0 || index >= static_cast<int>(playerCars.size())) index = 0;
    if (const GameObject* car = playerCars[static_cast<size_t>(index)].get()) CreatePlayer(*car);
    if (CarManager* cm = CarManager::Instance()) cm->Preset(index);
  }

  SoundManager* sound = SoundManager::Instance();
  if (Prefs::HasKey(pref::kUnlockedSomething)) {
    // The last run unlocked a car or a stage: show it off.
    unlockShowcaseInProgress = true;
    world().time().SetTimeScale(0.f);
    mainMenuPhase = true;
    for (MenuType t : {MenuType::title, MenuType::options, MenuType::guide, MenuType::game})
      ToggleMenus(t, false);
    ShowroomCamera(false);
    if (Prefs::HasKey(pref::kUnlockedStage)) {
      Prefs::DeleteKey(pref::kUnlockedStage);
      if (const TableManager* table = TableManager::Instance()) {
        general.setCurrentStageIndex(table->getHighestStageUnlocked());
      }
      ToggleMenus(MenuType::cars, false);
      ToggleMenus(MenuType::stages, true);
      SetLevelSelectPhase(true);
      StageMenu(true);
      ChangeMenu(MenuPhase::Stage);
    } else {
      ToggleMenus(MenuType::cars, true);
      ToggleMenus(MenuType::stages, false);
      ChangeMenu(MenuPhase::Car);
      general.selectCar(Prefs::GetString(pref::kUnlockedSomething));
      CarsMenu(true);
    }
    HotSwapToSelected();
    if (sound) {
      sound->StopMusic();
      sound->ChangeTrack();
      sound->PlayMenuMusic();
    }
    Prefs::DeleteKey(pref::kUnlockedSomething);
  } else if (Prefs::GetInt(pref::kFirstBootDone) > 0) {
    // The player restarted: the next run starts by itself.
    readyAndWaiting = true;
  } else {
    if (sound) {
      sound->StopMusic();
      sound->PlayMenuMusic();
    }
    MainMenu(true);
  }
  creationDone = true;

  const RenderSystem* render = world().system<RenderSystem>();
  maxQuality =
      (render ? render->qualityLevelCount() : static_cast<int>(DefaultQualityLevels().size())) - 1;
  paalla = PrefsX::GetBool(pref::kVideoFX);
  ApplyVideoEffects(paalla ? maxQuality : 0);

  if (unlockShowcaseInProgress) {
    unlockShowcaseInProgress = false;
  } else if (!run_.gameStarted && !readyAndWaiting) {
    ChangeMenu(MenuPhase::Title);
  }
  ForBothCanvases([](CanvasMenu& c) { c.SetRoundTitle(false, ""); });
  if (!playerMarker) playerMarker = &world().CreateObject("playerMarker");
}

// --- the first frame ------------------------------------------------------------------

void GameManager::Start() {
  startDone = false;
  WarpDriveFX(false);
  ForBothCanvases([](CanvasMenu& c) {
    c.Bg(false);
    c.GameOverUI(false);
    c.ColorStars(-1.f);
  });
  run_.nextSwatWhenCarsCrashed = swatWave;
  ForBothCanvases([](CanvasMenu& c) {
    c.TopLeftVisibility(true);
    c.UpdateHighscoreText();
  });
  adType = Prefs::GetInt(pref::kAdType) <= 0 ? 1 : 0;
  Prefs::SetInt(pref::kAdType, adType);
  if (AdsManager* ads = AdsManager::Instance()) ads->LoadInterstitial();
  ForBothCanvases([](CanvasMenu& c) { c.TogglePauseButton(true); });
  if (Prefs::GetInt(pref::kCarsMenu) > 0) CarPanelToggle();
  startDone = true;
}

// --- every frame ------------------------------------------------------------------------

void GameManager::Update() {
  CanvasSwap();
  if (readyAndWaiting && !run_.gameStarted && world().time().sceneTime() > 0.06) {
    GameStart();
    return;
  }
  CancelButton();
  if (!devMode) ScreenOrientation();
  if (busy || (!run_.gameStarted && !run_.gameOver)) return;
  RunStep();
}

void GameManager::RunStep() {
  GuideArrowStep();
  SpecialLocationStep();
  ItemClockStep();
  UpdateTimeMode();
  if (run_.gameOver) {
    if (world().time().realTime() > run_.gameOverDone) {
      const Input* in = Input::current();
      // A touch, Enter or the drift input (Space, pad A) drives again; Cancel
      // goes back to the title (CancelButton).
      if (in &&
          (in->touchCount() > 0 || in->GetButtonDown("Submit") || in->GetButtonDown("Handbrake"))) {
        Restart();
        return;
      }
      HideItemInfo();
      ForBothCanvases([](CanvasMenu& c) { c.RestartPhase(); });
    }
    ForBothCanvases([](CanvasMenu& c) { c.UpdateRank(); });
    return;
  }
  if (const Input* in = Input::current();
      in && in->touchCount() >= 4 && in->GetTouch(3).phase == TouchPhase::Began) {
    if (SoundManager* sound = SoundManager::Instance()) sound->NextTrack();
  }
  TrackDistance();
  run_.myTime = static_cast<float>(world().time().sceneTime());
  ComboWindow();
  if (useTimerReset) {
    TimerResetStep();
  } else {
    MilestoneStep();
  }
  PillarStep();
}

// --- the start of a run ------------------------------------------------------------------

void GameManager::GameStart() {
  // A run starts from a clean state; only the settings of the scene carry over.
  run_ = RunState{};
  run_.nextSwatWhenCarsCrashed = swatWave;
  if (useEnemies) CreateStageFirstEnemy();
  GeneralManager* general = GeneralManager::Instance();
  const bool rounds = useTimerReset;
  ForBothCanvases([&](CanvasMenu& c) { c.SetRoundTitle(rounds, rounds ? "ROUND 1" : ""); });
  SetupAutoID();
  readyAndWaiting = false;
  ForBothCanvases([](CanvasMenu& c) { c.UpdateHighscoreText(); });
  createPlayerClone();
  MyUtils::Shuffled(warpZones, world().random());
  if (const TableManager* table = TableManager::Instance()) {
    Prefs::SetInt(pref::kPreviousStarCount, table->getTotalCount());
    // The stage-unlock notice at game over compares the stars with this.
    Prefs::SetInt(pref::kNextLockedStage, table->getNextMedalLock());
  }
  ForBothCanvases([](CanvasMenu& c) { c.GameStart(); });
  Prefs::SetInt(pref::kCarsMenu, 0);
  if (PoolManager* p = PoolManager::Instance()) p->Reset();
  if (SoundManager* sound = SoundManager::Instance()) sound->PitchAll(1.f);
  if (useEnemies) {
    if (const GameObject* s = spawners.get()) world().Instantiate(*s, Vec3(0.f), kQuatIdentity);
  }
  run_.specialsFound.reserve(8);
  if (general) general->CheckCurrentCarUnlockStatus();
  if (CarManager* cm = CarManager::Instance())
    cm->Preset(general ? general->currentVehicleIndex : 0);
  if (const GameObject* r = respawn.get()) {
    const Vec3 p = r->transform.position();
    run_.playerStartPos = {p.x, p.z};
  }
  if (Follower* rig = cameraRig.get()) {
    rig->SetTarget(player.get());
    rig->ReleaseMovement();
  }
  if (Prefs::HasKey(pref::kUseReward)) Prefs::DeleteKey(pref::kUseReward);
  run_.previousRecord = std::max(10.f, Prefs::GetFloat(pref::kBestTime));
  run_.previousDistRecord = Prefs::GetFloat(pref::kBestDist);
  run_.previousCrashRecord = Prefs::GetInt(pref::kBestCrashCount);
  ClosePanels();
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayMusic();
  // A fresh powerup table, no coins, nothing carried (unless the developer's
  // powerup comes with every run, which then shows its guide).
  StartItems();
  for (auto& z : warpZones) {
    if (GameObject* go = z.get(); go && go->activeSelf()) go->SetActive(false);
  }
  StartRounds();
  run_.gameStarted = true;
  ChangeMenu(MenuPhase::Game);
  if (GameObject* library = world().Find("STAGE_LIBRARY")) world().Destroy(library);
  if (AdsManager* ads = AdsManager::Instance()) ads->GameStarted();
}

// --- restart and leaving ----------------------------------------------------------------------

void GameManager::Restart() {
  if (AdsManager* ads = AdsManager::Instance()) {
    ads->RemoveBanner();
    if (ads->InterstitialDue()) ads->ShowInterstitial();
  }
  if (PoolManager* p = PoolManager::Instance()) p->Reset();
  if (GeneralManager* general = GeneralManager::Instance()) {
    general->CheckCurrentCarUnlockStatus();
    general->DoRestart(true);
  }
  MySceneLoader::Reload();
  world().Destroy(&gameObject());
}

void GameManager::NextTrackWithClick() {
  if (SoundManager* sound = SoundManager::Instance()) {
    sound->ChangeTrack();
    sound->MenuClick();
  }
}

void GameManager::BackToTitle() {
  if (Prefs::HasKey(pref::kFirstBootDone)) Prefs::DeleteKey(pref::kFirstBootDone);
  NextTrackWithClick();
  Restart();
}

void GameManager::ChangeScene(const std::string& name) {
  if (Prefs::HasKey(pref::kFirstBootDone)) Prefs::DeleteKey(pref::kFirstBootDone);
  NextTrackWithClick();
  if (AdsManager* ads = AdsManager::Instance()) ads->RemoveBanner();
  if (GeneralManager* general = GeneralManager::Instance()) general->CheckCurrentCarUnlockStatus();
  Prefs::SetInt(pref::kCarsMenu, carsPanel ? 1 : 0);
  MySceneLoader::LoadLevel(name);
  world().Destroy(&gameObject());
}

}  // namespace pursuit
