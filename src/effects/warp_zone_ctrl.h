#pragma once
// A warp zone's arena: a square of 6 x 6 cells with items and obstacles, where
// a small car drives forward on its own and a tap on the left or right half of
// the screen (or the left and right controls) turns it a quarter turn. Touching
// every item in under seven seconds without hitting a wall or an obstacle wins:
// the obstacles blow up, the win is stored, and back in the run the player gets
// a free powerup and a blast that wrecks the pursuers around the car.
#include <array>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "services/gp_ids.h"

namespace pursuit {

class Camera;
class Renderer;
class Rigidbody;
class Text;
class WarpPlayerCtrl;

class WarpZoneCtrl : public Cloneable<WarpZoneCtrl> {
 public:
  static constexpr int kMaxSpots = 32;
  static constexpr float kRareChance = 0.06f;
  static constexpr int kRareAfterWins = 7;
  static constexpr int kAchievementAfterWins = 9;
  static constexpr float kCollectBonus = 0.4f;
  static constexpr float kCountdownStep = 0.3f;
  static constexpr float kMessageSeconds = 0.9f;

  float gridSize = 62.f;
  int gridColumns = 6;
  float gridMemberLength = 5.f;
  float gridMemberHalf = 1.f;
  std::vector<Vec3> gridSpot;
  std::vector<ObjectRef> gridPieces;
  bool gridDone = false;
  Ref<Camera> warpCam;
  ObjectRef player;
  Ref<Rigidbody> rb;
  Ref<WarpPlayerCtrl> playerCtrl;
  int playerSpeed = 22;
  ObjectRef timeBar;
  Ref<Renderer> timeBarRend;
  Vec3 animatedScale{1.f};
  Ref<Text> countdown;
  float delay = 0.95f;
  float duration = 6.85f;
  float endAt = 5.f;
  bool started = false, didPlayerCrash = false, timesUp = false, playerDidWin = false;
  bool isRareTime = false;
  std::vector<ObjectRef> obstacleTemplates;
  std::vector<ObjectRef> warpObs;
  int minObstacleCount = 1, maxObstacleCount = 9;
  bool obstaclesDone = false;
  std::vector<ObjectRef> warpItems;
  std::array<ObjectRef, 2> rareItems;
  int chosenRareItem = 0;
  int collected = 0, collectGoal = 1;
  float itemOffset = 1.f, obstacleOffset = 0.f;
  float cameraView = 1.7f;
  float wantedOrtho = 22.f, wantedFov = 22.f;
  float smoothTime = 0.1f, yVelocity = 0.3f;
  ObjectRef explosionTemplate;
  std::string warpAchievement = gp::achievement_warp_master;
  // The cars of the two rare items, in the order of `rareItems`: found only here.
  static constexpr std::array<const char*, 2> kRareCars{"CHIP-8", "HOGN4S"};

  void Collected();
  void PrepareExit();
  void PrepareWin();
  void Exit();
  void MakeGrid();
  void Shuffle();
  void ScreenOrientation();
  // A quarter turn of the arena car: +1 right, -1 left.
  void Turn(int direction);
  float timeLeft() const;
  const std::string& message() const;

  void OnEnable() override;
  void Update() override;
  void RemapRefs(RefRemap& remap) override;

 private:
  void MakeObstacles();
  void Countdown();
  void ShowText(const std::string& text);
  void StopCar();
  bool TurnInput(int& direction);
  float Now() const;
  std::vector<Vec3> spots_;
  bool leftHeld_ = false, rightHeld_ = false;
  bool winPending_ = false;  // every item touched this frame; a crash may still stand
};

}  // namespace pursuit
