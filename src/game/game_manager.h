#pragma once
// The game scene's manager: it owns a run from the title screen to the restart.
// One class that the other features of the run extend; each concern lives in
// its own source file:
//   game_manager_flow.cpp     creation, the first frame, the per-frame dispatch,
//                             the start of a run, restart and leaving
//   game_manager_menus.cpp    the menu phases, panels and button operations
//   game_manager_camera.cpp   the camera zoom and the canvas swap
//   game_manager_cars.cpp     the player's car: creation, exchange, paint, clone
#include <array>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "game/canvas_menu.h"
#include "game/menu_types.h"
#include "game/time_mode.h"

namespace pursuit {

class Camera;
class PostEffect;
class Shake;
class Rigidbody;
class Renderer;
class ParticleSystem;
class Follower;

class GameManager : public Cloneable<GameManager> {
 public:
  static GameManager* Instance();

  // --- scene references ---------------------------------------------------------
  Ref<CanvasMenu> canvasLandscape, canvasPortrait;
  ObjectRef respawn;
  std::vector<ObjectRef> playerCars;  // car templates, by car index
  std::vector<ObjectRef> enemyCars;
  ObjectRef spawners;
  ObjectRef carsCamera, carsSmoke;
  Ref<Camera> mainCam;
  Ref<PostEffect> cameraPostProcess;
  std::vector<ObjectRef> warpZones;
  ObjectRef playerMarker;
  std::string splashscreen = "splash";

  // --- run and menu state ---------------------------------------------------------
  bool devMode = false;
  MenuPhase menuPhase = MenuPhase::Title;
  bool mainMenuPhase = false;
  bool levelSelectPhase = false;
  bool paused = false, options = false, carsPanel = false;
  bool readyAndWaiting = false;
  bool gameStarted = false;
  bool gameOver = false;
  bool busy = false;
  bool startDone = false;
  bool creationDone = false;
  bool unlockShowcaseInProgress = false;
  bool useEnemies = true, useItems = true;
  bool useCoinBasedItems = false, useTimerReset = false;
  bool firstBootDone = false;
  bool hudDisabled = false;
  int maxQuality = 2;
  bool paalla = true;
  int adType = 0;
  ObjectRef player;
  bool autoChangeBusy = false;
  Vec3 lastKnownPlayerPos{0.f};
  // Set by a warp zone while the player's car is inside it.
  bool inWarpZone = false;
  float wantedOrtho = 22.f, wantedFov = 23.625f, smoothTime = 0.3f, yVelocity = 0.f;

  // --- clock and records of the run --------------------------------------------------
  float myTime = 0.f;
  TimeMode timeMode = TimeMode::normal;
  int carCrashes = 0;
  Vec2 playerStartPos{0.f};
  Vec2 playerCurPos{0.f};
  float playerDist = 0.f;
  int level = 0;
  float nextGoal = 0.f, currentGoalStep = 0.f;
  Vec2 goalStepMinMax{20.f, 40.f};
  float gameOverTime = 0.f, timeStopped = 0.f;
  double gameOverDone = 0.0;
  int itemsPickedThisRound = 0;
  bool newRecord = false;
  float previousRecord = 10.f, previousDistRecord = 0.f;
  int previousCrashRecord = 0;
  int warpIndex = 0;
  int icicleSurvived = 0, crashedUfos = 0, releasedGhosts = 0;
  bool zarvocalypseMode = false, specialEncounterFound = false;
  std::vector<std::string> specialsFound;
  int currentActiveItem = -1;
  int swatWave = 10, nextSwatWhenCarsCrashed = 10;

  // --- the player's car: creation, exchange, paint, clone (game_manager_cars.cpp) ---------
  Ref<Rigidbody> playerRb;
  Ref<Follower> cameraRig;
  Ref<Shake> cameraShake;
  bool inProgress = false;
  MaterialPtr naMat;  // drawn on a locked car shown in the car menu
  std::array<float, 5> colorOptions{0.f, 0.28f, 0.59f, 0.66f, 0.9f};
  float finalHue = 0.f;
  Ref<ParticleSystem> ps;
  std::vector<TexturePtr> maalit;
  std::vector<int> autoID;
  int currentAutoID = 0;
  std::vector<Ref<Renderer>> playerRends;
  std::vector<Ref<Renderer>> visibilityParts;
  ObjectRef simpleClone;
  bool cloningInProgress = false;
  // Shared with the pursuers: their starting speed comes with the car's
  // handling preset, and the car says when a pursuer is close (its turbo runs).
  float enemyInitSpeed = 11.31f;
  bool enemyIsClose = false;

  void CreatePlayer(const GameObject& carTemplate);
  void HotSwapPlayer(const GameObject& carTemplate, Vec3 position, Quat rotation);
  void HotSwapToSelected();
  void ToggleCarColor();
  void UpdateCarColor();
  void UpdateCarTexture();
  void StorePlayerTexture();
  void SetupAutoID();
  void PlayerCarChange();
  void AddPart(Renderer* renderer);
  void AssignRenderers(const std::vector<Renderer*>& renderers);
  void createPlayerClone();
  void destroyPlayerClone();
  GameObject* getPlayerClone() const { return simpleClone.get(); }
  TexturePtr getRandomPaint();
  Vec3 getPlayerVelocity() const;
  bool isInProgress() const { return inProgress; }
  bool isEnemyClose() const { return gameStarted && !gameOver && enemyIsClose; }
  void EnemyClose(bool on) { enemyIsClose = on; }
  void RemapCarRefs(RefRemap& remap);

  // --- player accessors ---------------------------------------------------------------
  Vec3 playerPos() const;
  Vec3 getPlayerPos() const;
  Vec3 getPlayerRbPos() const { return getPlayerPos(); }
  GameObject* getPlayerTransform(bool bypassAltTarget = false) const;
  bool isMainMenuPhase() const { return mainMenuPhase; }
  bool isGameStarted() const { return gameStarted; }
  bool isGameOver() const { return gameOver; }
  bool isPaused() const { return paused; }
  bool isFirstBootDone() const { return firstBootDone; }
  bool isStageMenuPhase() const { return menuPhase == MenuPhase::Stage; }
  bool isItemsCoinBased() const { return useCoinBasedItems; }

  // --- button operations ------------------------------------------------------------------
  void CarSelectionDone();
  void BrowseCars(int direction);
  void CarPanelToggle();
  void OptionsToggle();
  void BackFromCarsMenu();
  void ResetMainMenu();
  void PopupDismiss();
  void WhatsNew();
  void BackFromWhatsNew();
  void PauseToggle();
  void BackToTitle();
  void OpenURL(const std::string& link);
  void SFXVol();
  void MusicVol();
  void SetEffects();
  void ToggleHUD();
  void OpenRewardPanel();
  void SignIn() {}
  void SignOut() {}
  void GameMenu(bool) {}

  // --- operations for the rest of the game -----------------------------------------------
  void ChangeMenu(MenuPhase to) { menuPhase = to; }
  void SetLevelSelectPhase(bool on);
  void Pause(bool on);
  void SetBasicSpawners(bool on);
  void SetCoinBasedItems(bool on) { useCoinBasedItems = on; }
  void SetTimerReset(bool on) { useTimerReset = on; }
  void GameStart();
  void Restart();
  void ChangeScene(const std::string& name);

  // --- panels (both canvases) -----------------------------------------------------------------
  void MainMenu(bool s);
  void CarsMenu(bool s);
  void StageMenu(bool s);
  void OptionsMenu(bool s);
  void PauseMenu(bool s);
  void RewardMenu(bool s);
  void ClosePanels();

  // --- per frame
  // ------------------------------------------------------------------------------------
  void ScreenOrientation();
  void CanvasSwap();
  void CancelButton();

  void Awake() override;
  void Start() override;
  void Update() override;
  void RemapRefs(RefRemap& remap) override;

  // Every display call goes to both canvases.
  template <typename Fn>
  void ForBothCanvases(Fn&& fn) {
    if (CanvasMenu* c = canvasLandscape.get()) fn(*c);
    if (CanvasMenu* c = canvasPortrait.get()) fn(*c);
  }

 private:
  void ToggleMenus(MenuType type, bool on) {
    ForBothCanvases([&](CanvasMenu& c) { c.ToggleMenu(type, on); });
  }
  void ShowroomCamera(bool on);
  void MenuClick();
  // Pauses or resumes the music and ambient sound.
  void HoldAudio(bool hold);
  // Leaving the scene: the next run gets the next track.
  void NextTrackWithClick();
  // Render quality level and the camera's post effect, for the video-effects switch.
  void ApplyVideoEffects(int qualityLevel);
  void RunStep();
  void TrackDistance();
};

}  // namespace pursuit
