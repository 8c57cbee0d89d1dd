#pragma once
// The state of one run, from the press of start to the restart after the wreck:
// its flags, clock, counters, combos, rounds, powerups, coins and powerup
// effects, and the records read at its start.
// The game manager owns the one copy and resets it whole when a run starts
// (GameManager::GameStart), so no counter is carried over by forgetting it.
// Everyone else reads it through GameManager::run() and changes it only through
// the game manager's operations.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "game/bonus_item.h"
#include "game/time_mode.h"

namespace pursuit {

struct RunState {
  // --- flow ---------------------------------------------------------------------------
  bool gameStarted = false;
  bool gameOver = false;

  // --- the clock ----------------------------------------------------------------------
  // Game time since the scene loaded, frozen at game over.
  float myTime = 0.f;
  float gameOverTime = 0.f, timeStopped = 0.f;
  double gameOverDone = 0.0;  // the real time from which a tap restarts
  TimeMode timeMode = TimeMode::normal;
  float bulletTimeEnd = 0.f;
  // Set by a warp zone while the player's car is inside it.
  bool inWarpZone = false;
  // Milestones 30, 60, 90, 120, 150 and 180 s already announced, lowest first.
  std::array<bool, 6> notifiers{};

  // --- distance, on the ground plane (x, z) from the start point -------------------------
  Vec2 playerStartPos{0.f};
  Vec2 playerCurPos{0.f};
  float playerDist = 0.f;
  float playerTopDist = 0.f;  // greatest distance, in hundredths

  // --- rounds: rounds completed, when the current one ends and how long it is ------------
  int level = 0;
  float nextGoal = 15.f, currentGoalStep = 15.f;
  bool timerResetPause = false;  // the break between rounds

  // --- wrecks, combos and the special-unit waves -----------------------------------------
  int carCrashes = 0;                // pursuers wrecked in this run
  int nextSwatWhenCarsCrashed = 10;  // set from GameManager::swatWave at run start
  float comboTime = 0.f;             // the game time the current combo window closes
  Vec2 previousDeathPos2D{0.f};
  int comboCount = 1;

  // --- the records as they stood at the run's start, for the HUD colours -----------------
  bool newRecord = false;
  float previousRecord = 10.f, previousDistRecord = 0.f;
  int previousCrashRecord = 0;

  // --- counters of the run -----------------------------------------------------------------
  int itemsPickedThisRound = 0;
  int warpIndex = 0;
  int warpsEntered = 0;  // warp zones the car went into in this run
  int warpWins = 0;      // and of those, the ones won
  // Stage events that unlock cars on the spot.
  int icicleSurvived = 0, crashedUfos = 0, releasedGhosts = 0;
  bool zarvocalypseMode = false;  // the stage's timed mode of extra pursuers
  std::vector<std::string> specialsFound;
  bool specialEncounterFound = false;
  bool awardNoted = false;  // a medal came with this run: check the stage unlock

  // --- powerups and coins (game_manager_items.cpp) ---------------------------------------
  // The powerup table in shuffled order, built at the run's start.
  std::vector<BonusItem> itemList;
  bool itemsCreated = false;
  // Position in itemList of the carried (or last carried) powerup.
  int currentItem = 0;
  bool itemPicked = false;  // carried and not yet fired
  bool itemActive = false;  // a timed powerup runs
  // Number of the powerup fired last; -1 after wear-off and at run start.
  int currentActiveItem = -1;
  float durationMax = 0.f, durationLeft = 0.f;
  // Game time before which no coin is dropped.
  float nextItemPossibleAt = 0.f;
  int currentCoins = 0;  // coins collected in this run
  int itemsFired = 0;    // powerups fired in this run
  // The wandering coins now active.
  std::vector<ObjectRef> wanderingPowerups;

  // --- powerup effects (game_manager_effects.cpp) ---------------------------------------
  // The flags the car, the pursuers and the damage code read while a timed effect runs.
  bool useRadar = false;
  bool amok = false;
  bool fear = false;
  bool transformer = false;
  ObjectRef cachedTransformer;
  float speedBoostEnds = 0.f;  // game time
  float nextPillar = 0.f, pillarRate = 0.4f;
  ObjectRef warpZone;  // the warp zone in use
  ObjectRef bBall;     // the run's beach ball, parked until it drops
  // The radar arrows placed this frame, taken down before the next frame's.
  std::vector<ObjectRef> radarArrows;
  // Each paintable renderer's material before a re-skin, to give back after.
  std::vector<MaterialPtr> ownMats;
  bool reskinned = false;

  // --- pursuers --------------------------------------------------------------------------
  // Written each frame by the player's car: its pursuer-proximity turbo runs.
  bool enemyIsClose = false;
  ObjectRef altTarget;  // a decoy chased instead of the car
  bool useAltTarget = false;
  // Raised by KillEnemies for the frame of the call only.
  bool removeEnemies = false;
  uint64_t removeEnemiesFrame = 0;
  ObjectRef danger;  // the pursuer of the last placement warning
  bool stillOnCourse = false;
};

}  // namespace pursuit
