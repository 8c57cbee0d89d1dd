#pragma once
// The game scene's manager: it owns a run from the title screen to the restart.
// One class that the other features of the run extend; each concern lives in
// its own source file:
//   game_manager_flow.cpp     creation, the first frame, the per-frame dispatch,
//                             the start of a run, restart and leaving
//   game_manager_menus.cpp    the menu phases, panels and button operations
//   game_manager_camera.cpp   the camera zoom and the canvas swap
//   game_manager_clock.cpp    the run clock, distance, combos, milestones and rounds,
//                             time modes, special locations and the guide arrow
//   game_manager_cars.cpp     the player's car: creation, exchange, paint, clone
//   game_manager_items.cpp    powerups: the table, coins, carrying, firing, run-down
//   game_manager_effects.cpp  what each powerup does, its wear-off, warp zones, the
//                             medkit's and speed lane's effects, the missile barrage
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/color.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "game/canvas_menu.h"
#include "game/menu_types.h"
#include "game/run_state.h"
#include "game/time_mode.h"

namespace pursuit {

class Camera;
class Collider;
class PostEffect;
class Shake;
class Rigidbody;
class Renderer;
class ParticleSystem;
class Follower;

class GameManager : public Cloneable<GameManager> {
 public:
  static GameManager* Instance();

  // --- scene references (wired by the scene content) ------------------------------------
  Ref<CanvasMenu> canvasLandscape, canvasPortrait;
  ObjectRef respawn;
  std::vector<ObjectRef> playerCars;  // car templates, by car index
  std::vector<ObjectRef> enemyCars;
  ObjectRef spawners;
  ObjectRef carsCamera, carsSmoke;
  ObjectRef skidSmoke;  // the tyre smoke a sliding wheel puffs (a particle template)
  Ref<Camera> mainCam;
  Ref<PostEffect> cameraPostProcess;
  Ref<Rigidbody> playerRb;
  Ref<Follower> cameraRig;
  Ref<Shake> cameraShake;
  Ref<ParticleSystem> ps;
  std::vector<ObjectRef> warpZones;
  ObjectRef playerMarker;
  ObjectRef guideArrow;  // points at a trophy
  ObjectRef helicopterMesh;
  MaterialPtr naMat;  // drawn on a locked car shown in the car menu
  std::vector<TexturePtr> maalit;
  std::string splashscreen = "splash";

  // --- settings of the scene ------------------------------------------------------------
  bool devMode = false;
  bool useEnemies = true, useItems = true;
  bool useCoinBasedItems = false, useTimerReset = false;
  int swatWave = 10;  // wrecks between two special-unit waves
  // Pursuers' starting speed comes with the car's handling preset.
  float enemyInitSpeed = 11.31f, enemyTopSpeed = 16.f;
  uint32_t weakExplosionMask = 0xFFFFFFFFu, strongExplosionMask = 0xFFFFFFFFu;
  // Wrecks close in time (s) and place (squared ground distance) make a combo.
  float comboTimeWindow = 0.9f, comboSpace = 36.f;
  Vec2 goalStepMinMax{13.f, 16.f};  // the length of a round
  float bulletTimeScale = 0.5f;
  float origFixedDeltaTime = 0.02f;
  // The physics step the mode asks for. Our physics always steps 0.02 s of game
  // time, so slow motion simply steps less often; the value is kept for readers.
  float fixedDeltaTime = 0.02f;
  float regularTimeScale = 1.f, currentTimeScale = 1.f;
  float wantedOrtho = 22.f, wantedFov = 23.625f, smoothTime = 0.3f, yVelocity = 0.f;
  std::array<float, 5> colorOptions{0.f, 0.28f, 0.59f, 0.66f, 0.9f};
  // Vignette colours: timed powerups and slow motion, placement warnings.
  static constexpr Color kPowerupVignette{0.f, 1.f, 1.f, 1.f};
  static constexpr Color kWarningVignette{1.f, 0.f, 0.f, 1.f};
  // The wreck of the player's car ends the run; 2 s of real time later a tap restarts.
  static constexpr double kRestartDelay = 2.0;

  // --- menus and the scene's life (game_manager_menus.cpp, game_manager_flow.cpp) --------
  MenuPhase menuPhase = MenuPhase::Title;
  bool mainMenuPhase = false;
  bool levelSelectPhase = false;
  bool paused = false, options = false, carsPanel = false, controlsShown = false;
  // The frame a pause toggled in: a button and a key of the same press (pad
  // Start is Submit on RESUME and the pause input) toggle it once.
  long pauseToggleFrame = -1;  // Input::inputFrame() of the last toggle
  bool readyAndWaiting = false;
  bool busy = false;
  bool startDone = false;
  bool creationDone = false;
  bool unlockShowcaseInProgress = false;
  bool firstBootDone = false;
  bool hudDisabled = false;
  int maxQuality = 2;
  bool paalla = true;
  int adType = 0;

  void Awake() override;
  void Start() override;
  void Update() override;
  void RemapRefs(RefRemap& remap) override;
  void GameStart();
  void Restart();
  void ChangeScene(const std::string& name);
  void ChangeMenu(MenuPhase to) { menuPhase = to; }
  void SetLevelSelectPhase(bool on);
  void Pause(bool on);
  void SetBasicSpawners(bool on);
  void SetCoinBasedItems(bool on) { useCoinBasedItems = on; }
  void SetTimerReset(bool on) { useTimerReset = on; }
  // Panels, on both canvases.
  void MainMenu(bool s);
  void CarsMenu(bool s);
  void StageMenu(bool s);
  void OptionsMenu(bool s);
  void PauseMenu(bool s);
  void RewardMenu(bool s);
  void ClosePanels();
  void ScreenOrientation();
  void CanvasSwap();
  void CancelButton();
  // Bound to interface buttons.
  void CarSelectionDone();
  void BrowseCars(int direction);
  void CarPanelToggle();
  void OptionsToggle();
  // The controls screen inside the options: shows or hides it.
  void ControlsToggle();
  void ResetControls();
  bool isControlsShown() const { return controlsShown; }
  // The title's QUIT: the same question as the back button there.
  void QuitGame() { ChangeScene("exit"); }
  // Why START does nothing: the locked car's challenge; empty when it can start.
  std::string LockedReason() const;
  // The locked stage's name and the stars that open it; empty for an open stage.
  std::string StageLockedReason() const;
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
  bool isMainMenuPhase() const { return mainMenuPhase; }
  bool isPaused() const { return paused; }
  bool isFirstBootDone() const { return firstBootDone; }
  bool isStageMenuPhase() const { return menuPhase == MenuPhase::Stage; }
  bool isItemsCoinBased() const { return useCoinBasedItems; }

  // Every display call goes to both canvases.
  template <typename Fn>
  void ForBothCanvases(Fn&& fn) {
    if (CanvasMenu* c = canvasLandscape.get()) fn(*c);
    if (CanvasMenu* c = canvasPortrait.get()) fn(*c);
  }

  // --- the run ----------------------------------------------------------------------------
  // The state of the current run, reset whole by GameStart.
  const RunState& run() const { return run_; }
  bool isGameStarted() const { return run_.gameStarted; }
  bool isGameOver() const { return run_.gameOver; }
  // Everything that moves by itself freezes while this is true.
  bool isHalted() const { return run_.inWarpZone || run_.timeMode == TimeMode::stopped; }
  float getTimeScore() const { return run_.myTime; }
  std::string getFormattedTime() const;
  float getPlayerTopDist() const { return run_.playerTopDist; }
  int getCarCrashCount() const { return run_.carCrashes; }
  float getPreviousRecord() const { return run_.previousRecord; }
  float getPreviousDistRecord() const { return run_.previousDistRecord; }
  int getPreviousCrashRecord() const { return run_.previousCrashRecord; }
  bool timeSinceGameOver(float seconds) const { return gameTime() - run_.gameOverTime > seconds; }
  bool isZarvocalypse() const { return run_.zarvocalypseMode; }
  void setZarvocalypse(bool on) { run_.zarvocalypseMode = on; }
  bool isEnemyClose() const { return run_.gameStarted && !run_.gameOver && run_.enemyIsClose; }
  void EnemyClose(bool on) { run_.enemyIsClose = on; }

  // --- pursuer registry: targets, wrecks, waves, explosions, warnings ----------------------
  // (game_manager_registry.cpp). Pursuers register themselves while active.
  std::vector<ObjectRef> activeEnemies;
  std::vector<ObjectRef> enemiesUnderAttack;  // claimed by an attacking ally
  ObjectRef thunderTarget;
  bool thunderTargetAvailable = false;

  void AddEnemy(GameObject& enemy);
  void RemoveEnemy(const GameObject& enemy);
  void AttackEnemy(GameObject& enemy);
  void ReleaseEnemy(const GameObject& enemy);
  bool isEnemyUnderAttack(const GameObject& enemy) const;
  GameObject* getEnemyTarget() const;
  void UpdateEnemyTarget(GameObject* target);
  void setAltTarget(GameObject* target);
  float getEnemyInitSpeed() const { return enemyInitSpeed; }
  float getEnemyTopSpeed() const { return enemyTopSpeed; }
  void setEnemyInitSpeed(float s) { enemyInitSpeed = s; }
  Vec3 getHelicopterPos() const;
  void SetThunderTarget(bool available, GameObject* target);
  Vec3 getThunderTarget() const;
  bool isThunderTarget() const { return thunderTargetAvailable; }
  // Wrecks and the special-unit waves. The combo half of a wreck is CarCrash(position).
  void CarCrash();
  bool CallSwat() const { return run_.nextSwatWhenCarsCrashed < run_.carCrashes; }
  void ScheduleNextSwat() { run_.nextSwatWhenCarsCrashed = run_.carCrashes + swatWave; }
  void CreateFirstEnemy(const GameObject& enemyTemplate);
  // The run's first pursuer from enemyCars: [1] on the future stage, else [0].
  void CreateStageFirstEnemy();
  // Mass operations; each walks a copy of the registry.
  void KillEnemies();
  void BeamEnemies();
  bool enemiesBeingRemoved() const;
  // Explosions and blasts.
  void Explode(int size, Vec3 position);
  void WeakBomb(Vec3 position);
  void StrongBomb(Vec3 position);
  void KillSurroundings(Vec3 position, float radius, uint32_t mask);
  void ExplosionForce(Vec3 position, float radius, float power, uint32_t mask);
  void WreckingBallHit(Vec3 position, int hitsPerBall);
  // Placement warnings for pursuers put on the car's course.
  void CollisionWarning(GameObject& enemy);
  void DisableWarning();

  // --- clock, rounds, time modes, special locations (game_manager_clock.cpp) ----------------
  // Special locations loaded around the car, and the nearby-location notice.
  struct SpecialSpot {
    ObjectRef tile;
    std::string specialID;
  };
  std::vector<SpecialSpot> spessut;
  std::string nearbyText_;  // the notice's text, built in place
  bool seekClosestSpecial = false;
  ObjectRef closestSpecial, previousClosestSpecial;
  float seekTime = 0.f;
  float nearbyAlpha = 0.f;
  Vec3 arrowTargetSpot{0.f};
  Vec3 arrowDir{1.f};

  void BulletTime(float duration);
  void RegulateTime();
  void StopTheTime();
  void UnStopTheTime();
  void UpdateTimeMode();
  // The combo part of a wreck that counts (after the wreck count was raised).
  void CarCrash(Vec3 position);
  // A special tile registers itself and its location name while it is loaded.
  void AddSpecialToList(GameObject& tile, std::string_view specialID);
  void RemoveSpecialFromList(const GameObject& tile);
  void SpecialEncounter(std::string_view id);
  bool playerHasVisited(std::string_view id) const;
  void ShowArrow(Vec3 target);
  void HideArrow();
  void FoundTrophyMesh(int trophyType, MeshPtr mesh);
  void SetPopupPhase(bool open);
  void ContinueTimerReset();
  void TimeStepTimer(std::string_view text, float seconds);
  void NameTimer(std::string_view text, float seconds);
  // The cyan vignette of powerups and slow motion.
  void WarpDriveFX(bool on) { SetVignette(on, kPowerupVignette); }
  void SetVignette(bool on, Color color);
  // Both canvases' game-over texts, with the round record stored once.
  void GameOverTexts(int level);

  // --- powerups and coins (game_manager_items.cpp) -------------------------------------------
  // A wreck or a crate drops a coin; the coin hands over the next powerup of the
  // shuffled table; the use input fires it; a timed one runs down on the bar.
  // What a run keeps of them is in RunState. The coin pool belongs to the scene.
  ObjectRef item;        // the dropped-coin template
  int pooledAmount = 1;  // copies of it: at most this many dropped coins at once
  std::vector<ObjectRef> pooledItems;
  // No coin drops within this many seconds of the last drop, pick or firing,
  // nor closer to the car than this (squared).
  static constexpr float kItemGap = 5.f;
  static constexpr float kNoDropRadius2 = 64.f;

  void CreatePool();
  void CreateItems();
  void SpawnItem(Vec3 position);
  GameObject* GetPooledItem() const;
  void CollectCoin();
  void SpawnCoinBasedItem();
  int getCoinCount() const { return run_.currentCoins; }
  void ItemPicked(Vec3 position);
  void ItemActivated();
  bool isItemPicked() const { return run_.itemPicked; }
  // The nickname at currentItem; empty for a position outside the table.
  const std::string& getCurrentItemName() const;
  // The number of the carried powerup, or -1 when none is carried.
  int getCarriedItemIndex() const;
  bool isItemActive(int index) const { return run_.currentActiveItem == index && run_.itemActive; }
  int currentActiveItem() const { return run_.currentActiveItem; }
  float getDurationPercent() const;
  void ShowItemInfo();
  void HideItemInfo();
  void AddWanderingPowerup(GameObject& coin);
  void RemoveWanderingPowerup(const GameObject& coin);
  void DestroyAllWanderingPowerups();
  // Starts the effect of powerup `index`.
  void ItemSettings(int index);
  void ItemWearOff();
  void ItemWearOffSilent();
  // A medkit was driven over at `position`: one hit point back.
  void MedkitPicked(Vec3 position);

  // --- powerup effects (game_manager_effects.cpp) ---------------------------------------------
  // Scene references of the effects that are objects of the scene.
  ObjectRef drone, wreckingBall, warpDriveCam, beachBall;
  MaterialPtr godMat;
  // What a run keeps of them is in RunState.
  static constexpr float kOilRate = 0.46f, kGlueRate = 0.39f;
  static constexpr int kOilSlicks = 6, kGluePuddles = 5;

  bool isAmok() const { return run_.amok; }
  bool isFear() const { return run_.fear; }
  bool isTransformer() const { return run_.transformer; }
  bool isRadar() const { return run_.useRadar; }
  void AutoJump(bool on);
  void Godmode(bool on);
  // A warp portal calls it with true as the car enters; the warp zone with false as it ends.
  void EnterWarpZone(bool status);
  bool isInsideWarpZone() const { return run_.inWarpZone; }
  // A warp zone was won in this run (counted for the run's tally).
  void WarpZoneWon() { ++run_.warpWins; }
  void GiveSpeedBoost(float seconds);
  bool isSpeedBoost() const;
  // The missile barrage: its first wait runs on the silo's own object, so it
  // stops if the silo goes away first.
  void PrepareBombing(Component& silo);
  void DropBeachBall();
  void PlayerVisibility(bool on);
  void TrailVisibility(bool on);
  void ChangePlayerMat(const MaterialPtr& m);
  MaterialPtr getGodMat() const { return godMat; }

  // --- the player's car: creation, exchange, paint, clone (game_manager_cars.cpp) ---------
  ObjectRef player;
  bool autoChangeBusy = false;  // the car is being exchanged at a round's end
  Vec3 lastKnownPlayerPos{0.f};
  bool inProgress = false;
  float finalHue = 0.f;
  std::vector<int> autoID;
  int currentAutoID = 0;
  std::vector<Ref<Renderer>> playerRends;
  std::vector<Ref<Renderer>> visibilityParts;
  ObjectRef simpleClone;
  bool cloningInProgress = false;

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
  // AddPart for every renderer in the car's hierarchy, through a kept list.
  void AddParts(const GameObject& car);
  void AssignRenderers(const std::vector<Renderer*>& renderers);
  void createPlayerClone();
  void destroyPlayerClone();
  GameObject* getPlayerClone() const { return simpleClone.get(); }
  TexturePtr getRandomPaint();
  Vec3 playerPos() const;
  Vec3 getPlayerPos() const;
  Vec3 getPlayerRbPos() const { return getPlayerPos(); }
  Vec3 getPlayerVelocity() const;
  GameObject* getPlayerTransform(bool bypassAltTarget = false) const;
  bool isInProgress() const { return inProgress; }
  void RemapCarRefs(RefRemap& remap);

  // --- game over, records and in-run unlocks (game_manager_game_over.cpp) -------------------
  void GameOver();
  void ReportScore();
  // A view, so a report with no signed-in player builds no string in the chase.
  void ReportAchievement(std::string_view id);
  void Award(int id);
  // After the score report: a medal of this run that brought the stars to the
  // next stage lock leaves the stage notice for the next scene load.
  void StageUnlockNotice();
  // Stage counters that unlock cars on the spot.
  void IcicleSurvived();
  void SnowmanHit();
  void GhostBirth();
  void UfoCrash();
  // The stage's timed mode of extra pursuers.
  void PerformZarvocalypse(int seconds);
  void EndZarvocalypse();

 private:
  // Tests set a run's state up through it (tests/support/run_state_access.h).
  friend struct RunStateAccess;

  RunState run_;

  void ToggleMenus(MenuType type, bool on) {
    ForBothCanvases([&](CanvasMenu& c) { c.ToggleMenu(type, on); });
  }
  void ShowroomCamera(bool on);
  bool isWhatsNewShown();
  void MenuClick();
  // Pauses or resumes the music and ambient sound.
  void HoldAudio(bool hold);
  // Leaving the scene: the next run gets the next track.
  void NextTrackWithClick();
  // Render quality level and the camera's post effect, for the video-effects switch.
  void ApplyVideoEffects(int qualityLevel);
  void RunStep();
  // Clock steps of the per-frame dispatch and the run start (game_manager_clock.cpp).
  void TrackDistance();
  void GuideArrowStep();
  void SpecialLocationStep();
  void ComboWindow();
  void MilestoneStep();
  void TimerResetStep();
  void StartRounds();
  float gameTime() const;
  // Powerup steps of the per-frame dispatch and the run start (game_manager_items.cpp).
  void ItemClockStep();
  void StartItems();
  // Hands over the powerup at `position` of the table, as a pick does.
  void CarryItem(int position, Vec3 at);
  void SetItemBar(float width);
  // Effect steps (game_manager_effects.cpp).
  void StartEffects();
  void RadarStep();
  void PillarStep();
  void TakeDownRadar();
  void EndTimedEffects();
  void RestorePlayerMat();
  void DestroyTransformer();
  GameObject* CopyEffect(const GameObject* effect, Vec3 position, Quat rotation, const char* what);
  void EachEnemy(void (*act)(GameObject& enemy, GameManager& gm));
  std::vector<GameObject*> enemyWalk_;  // EachEnemy's copy of the registry
  std::vector<GameObject*> massWalk_;   // KillEnemies' and BeamEnemies' copy
  // Waits, then tells whether the car still drives at the last warned pursuer.
  Routine WarningCheck();

  // What a blast finds, in lists kept from one blast to the next so a bomb in the
  // middle of a chase allocates nothing. A blast borrows them whole; one set off
  // from inside another finds them taken and makes its own.
  struct BlastLists {
    std::vector<Collider*> hits;
    std::vector<ObjectRef> cars, props;
    std::vector<Rigidbody*> pushed;
  };
  BlastLists BorrowBlastLists();
  BlastLists blastLists_;
  std::vector<Renderer*> carParts_;  // AddParts' list
};

}  // namespace pursuit
