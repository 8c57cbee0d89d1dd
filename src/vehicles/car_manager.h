#pragma once
// The handling state of the player's current car, one for the whole game: how
// fast it goes, how much grip it has, how quickly it turns, and the turbo. The
// car's controller reads and nudges it every frame; a handling preset loads
// the values of one car model; an external grip effect (oil, ice) multiplies
// the grip for a short while. It also keeps the timer that spaces the stage's
// special tiles, since that interval belongs to the car.
#include "engine/core/component.h"
#include "vehicles/handling_presets.h"

namespace pursuit {

class CarManager : public Cloneable<CarManager> {
 public:
  static CarManager* Instance();

  float speed = 11.3f;
  float initSpeed = 11.3f;
  float minSpeed = 8.475f;
  float initFriction = 2.f;
  float sideFriction = 0.95f;
  float friction = 2.f;
  float acceleration = 1.1f;
  float deceleration = 0.14f;
  float turnSpeed = 4.65f;
  int angleLimit = 160;
  float frictionModifier = 1.f;
  float minfrictionModifier = 0.5f;
  float rotModifier = 1.f;
  float minRotModifier = 0.1f;
  float carTurbo = 1.3f;
  float tiltSpeed = 3.65f;
  float tiltAngle = 19.f;
  int rotConstant = 30;
  float turbo = 1.f;
  float accel = 0.f;
  bool useInGameCheat = false;
  bool externalEffect = false;
  float externalFriction = 1.f;
  int specialTileRate = kDefaultSpecialRate;
  float specialTileAt = 20.f;

  // --- grip, one frame at a time --------------------------------------------------
  void Sladitus();  // lose grip
  void Pito();      // regain grip
  void ManualGrip();
  void Turbo() { turbo = carTurbo; }
  float maxFriction() const { return initFriction; }
  float maxTurbo() const { return carTurbo; }
  bool Handbrake() const;

  // --- presets ------------------------------------------------------------------------
  void Preset(int id);
  void ApplyPreset(const HandlingPreset& preset);
  bool isSpecialAvailable() const;
  void UpdateSpecialTileAt();
  void SetSpecialRate(int wantedRate);
  void EnterDeveloperMode();

  // --- external grip effect -------------------------------------------------------------
  void ExternalModifier(float modifiedFriction, float endTime);
  void EndExternalEffects();
  bool isExternalEffect() const { return externalEffect; }

  void Awake() override;
  void Update() override;

 private:
  float GameTime() const;
  // A grip step ends on the external factor while an effect runs.
  void ApplyExternal() {
    if (externalEffect) friction *= externalFriction;
  }
};

}  // namespace pursuit
