#pragma once
// The player's car. It always drives forward; each rendered frame it reads the
// steering, decides between grip and slide, works out the velocity and yaw rate
// the car should have and writes both into its rigid body, so the physics only
// resolves contacts. It also tilts the visible body, spots the double tap and
// measures the distance driven. The handling values live in CarManager.
#include <limits>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "vehicles/wall_glance.h"

namespace pursuit {

class CarManager;
class GameManager;
class Rigidbody;

class CarCtrl : public Cloneable<CarCtrl> {
 public:
  Ref<Rigidbody> rb;
  Vec3 curVel{0.f};
  float turnAngle = 0.f;
  float steer = 0.f;
  bool skid = true;
  // The visible body the tilt turns; may be absent.
  ObjectRef carBody;
  float angle = 0.f;
  Vec3 wantedAngularVelocity{0.f};
  bool useGravity = true;
  bool playerDidInput = false;
  bool achievementDone = false;
  float nextTouchTime = 0.f;
  float doubleTouchMaxDelay = 0.3f;
  int touchCounter = 0;
  float mileage = 0.f;
  bool mileageUpdated = false;
  // Sliding off a wall the nose has run into (see wall_glance.h).
  WallGlance glance;
  // The nose was against a wall in the last frame.
  bool againstWall = false;

  // Keeps the turbo running; called while a pursuer is close.
  void Boost();
  int getMySteering() const { return steer > 0.f ? 1 : (steer < 0.f ? -1 : 0); }
  Vec3 getCurvel() const { return curVel; }
  void setCurvel(Vec3 v) { curVel = v; }
  void ReportMileage();

  void Start() override;
  void Update() override;
  void OnDisable() override;
  void RemapRefs(RefRemap& remap) override;

 private:
  void Ctrl(GameManager& gm, CarManager& cm, float dt);
  void Steering(float dt, const CarManager& cm);
  void Friction(CarManager& cm);
  void Skidmarks(const CarManager& cm);
  void Double(CarManager& cm);
  void UseItemInput();
  void Tilting(const CarManager& cm, float dt);
  void TurboCountdown(GameManager& gm, CarManager& cm, float dt);
  void Drive(const CarManager& cm);
  void ClearDoubleTap() {
    nextTouchTime = std::numeric_limits<float>::infinity();
    touchCounter = 0;
  }
  float Now() const;
  bool started_ = false;
};

}  // namespace pursuit
