/*
 * Keeps the current car's handling values across scene changes and eases them frame by frame.
 * Update moves the speed and the two modifiers toward their handbrake or resting values, while the
 * grip steps move the friction only when they are called. A preset replaces the running values
 * together with the resting values they return to.
 */
#include "vehicles/car_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/game_manager.h"
#include "vehicles/gamepad_manager.h"

namespace pursuit {
namespace {
// Limits a blend step to the whole remaining distance, so a long frame cannot overshoot: 0.5 s at
// rate 5 gives 2.5, cut to 1, which lands on the target.
float Rate(float r) { return std::clamp(r, 0.f, 1.f); }
}  // namespace

CarManager* CarManager::Instance() {
  World* w = World::current();
  return w ? w->Instance<CarManager>() : nullptr;
}

void CarManager::Awake() {
  // A second manager removes its whole object and leaves before it changes anything.
  if (!world().ClaimInstance(this)) {
    world().Destroy(&gameObject());
    return;
  }
  gameObject().root()->DontDestroyOnLoad();
  initFriction = friction;
  initSpeed = speed;
  // A speed of 11.3 gives 8.475. A preset loaded later brings its own minimum.
  minSpeed = 0.75f * speed;
  externalFriction = 1.f;
  externalEffect = false;
}

float CarManager::GameTime() const { return static_cast<float>(world().time().time()); }

bool CarManager::Handbrake() const {
  const GamepadManager* pad = GamepadManager::Instance();
  return pad && pad->Handbrake();
}

void CarManager::Update() {
  const float dt = world().time().deltaTime();
  if (Handbrake()) {
    // The modifier is part of its own rate, so the fall slows as it drops.
    frictionModifier += (minfrictionModifier - frictionModifier) * Rate(dt * frictionModifier);
    rotModifier += (minRotModifier - rotModifier) * Rate(dt * 0.2f);
    speed += (minSpeed - speed) * Rate(dt * deceleration);
  } else {
    frictionModifier += (1.f - frictionModifier) * Rate(dt * 5.f);
    rotModifier += (1.f - rotModifier) * Rate(dt * 5.f);
    if (speed < initSpeed) {
      speed += (initSpeed - speed) * Rate(dt * acceleration);
    } else {
      // Anything above the resting speed is cut back at once; only a lower speed is eased.
      speed = initSpeed;
    }
  }
}

// --- grip ----------------------------------------------------------------------

void CarManager::Sladitus() {
  friction += (sideFriction - friction) * Rate(world().time().deltaTime() * deceleration);
  ApplyExternal();
}

void CarManager::Pito() {
  friction += (initFriction - friction) * Rate(world().time().deltaTime() * acceleration);
  ApplyExternal();
}

void CarManager::ManualGrip() {
  const float dt = world().time().deltaTime();
  // Grip returns in a straight line at one unit per second: from 0.95 to 2 takes about 1.05 s. A
  // value below the side grip is lifted to it in the first step.
  if (friction < initFriction) friction = std::clamp(friction + dt, sideFriction, initFriction);
  if (frictionModifier < 1.f) {
    frictionModifier = std::clamp(frictionModifier + dt, minfrictionModifier, 1.f);
  }
}

// --- presets ---------------------------------------------------------------------

void CarManager::ApplyPreset(const HandlingPreset& p) {
  // Running and resting speed change together; otherwise Update would pull the new car back to the
  // old car's speed.
  speed = initSpeed = p.speed;
  minSpeed = p.minSpeed;
  friction = initFriction = p.friction;
  sideFriction = p.sideFriction;
  turnSpeed = p.turnSpeed;
  acceleration = p.acceleration;
  deceleration = p.deceleration;
  angleLimit = p.angleLimit;
  minfrictionModifier = p.minfrictionModifier;
  minRotModifier = p.minRotModifier;
  carTurbo = p.carTurbo;
  if (GameManager* gm = GameManager::Instance()) gm->enemyInitSpeed = p.enemyInitSpeed;
}

void CarManager::Preset(int id) {
  log::Dev("Preset {}", id);
  ApplyPreset(HandlingPresetOf(PresetIdOfCar(id)));
  specialTileRate = SpecialRateOfCar(id);
  specialTileAt = GameTime() + static_cast<float>(specialTileRate);
  // Comes after the car's own interval, so the two seconds of developer mode win for every car.
  if (useInGameCheat) {
    specialTileRate = 2;
    specialTileAt = GameTime() + 2.f;
  }
}

bool CarManager::isSpecialAvailable() const { return GameTime() > specialTileAt; }

void CarManager::UpdateSpecialTileAt() {
  specialTileAt = GameTime() + static_cast<float>(specialTileRate);
}

void CarManager::SetSpecialRate(int wantedRate) {
  specialTileRate = wantedRate;
  specialTileAt = GameTime() + static_cast<float>(wantedRate);
}

void CarManager::EnterDeveloperMode() {
  log::Dev("Enter Developer Mode");
  useInGameCheat = true;
}

// --- external grip effect -----------------------------------------------------------

void CarManager::ExternalModifier(float modifiedFriction, float endTime) {
  externalFriction = modifiedFriction;
  externalEffect = true;
  // A new contact renews the effect instead of stacking another end.
  CancelInvoke();
  Invoke("EndExternalEffects", endTime, [this] { EndExternalEffects(); });
}

void CarManager::EndExternalEffects() {
  externalFriction = 1.f;
  externalEffect = false;
  // The grip steps multiply the stored friction itself, so resetting the factor alone would not
  // bring the grip back.
  if (friction < initFriction) friction = initFriction;
}

}  // namespace pursuit
