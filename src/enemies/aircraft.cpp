/*
 * Takes an aircraft through two one-way steps, Ignite and Fly, each guarded by a flag so that
 * repeated calls do nothing. Fly schedules TakeOff and Destroy after delays the subclass supplies,
 * and Update calls the subclass's FlyStep each frame from then until Destroy sets allDone.
 */
#include "enemies/aircraft.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tween_handle.h"
#include "engine/tween/tweens.h"
#include "game/game_manager.h"
#include "progress/general_manager.h"

namespace pursuit {

void AircraftCtrl::RemapRefs(RefRemap& remap) {
  remap(roottori);
  remap(particles);
}

void AircraftCtrl::UnlockCar(const char* name) {
  GeneralManager* general = GeneralManager::Instance();
  // An already unlocked car returns here, so the banner shows only when the unlock is new.
  if (!general || general->isUnlocked(name)) return;
  general->Unlock(name);
  if (GameManager* gm = GameManager::Instance())
    gm->NameTimer(std::string(name) + " UNLOCKED", 1.4f);
}

void AircraftCtrl::Ignite() {
  if (ignited) return;
  ignited = true;
  // Detached so that it no longer moves or switches off with its parent.
  gameObject().SetParent(nullptr, true);
  if (ParticleSystem* p = particles.get()) {
    p->emissionEnabled = true;
    p->Play();
  }
  if (GameObject* rotor = roottori.get()) {
    // With -1 loops the spin has no end of its own; Destroy has to kill it.
    Tweens::LocalRotate(rotor->transform, {x, y, z}, duration)
        .SetEase(myEase)
        .SetLoops(-1, myLoop)
        .SetUpdate(doPaused ? TweenUpdate::RealTime : TweenUpdate::Frame);
  }
  OnIgnite();
}

// Both delays count from this call, so DestroyDelay must be the longer one for any flight after
// take-off.
void AircraftCtrl::Fly() {
  if (flyMode) return;
  flyMode = true;
  Invoke("TakeOff", TakeOffDelay(), [this] { TakeOff(); });
  Invoke("Destroy", DestroyDelay(), [this] { Destroy(); });
}

void AircraftCtrl::Update() {
  if (!flyMode || allDone) return;
  FlyStep(world().time().deltaTime());
}

// Despite the name, the object is only deactivated, not deleted.
void AircraftCtrl::Destroy() {
  allDone = true;
  if (GameObject* rotor = roottori.get()) Tweens::Kill(*rotor);
  gameObject().SetActive(false);
}

// --- the helicopter ------------------------------------------------------------------------

void HelicopterCtrl::RemapRefs(RefRemap& remap) {
  AircraftCtrl::RemapRefs(remap);
  remap(heliSpawner);
}

void HelicopterCtrl::OnIgnite() { UnlockCar("COOL BUS"); }

// With the default values it climbs at 10 units per second for 5 s, 50 units in all, while turning
// 225 degrees. After take-off it covers 15 units per second for the remaining 9 s, or 135 units.
void HelicopterCtrl::FlyStep(float dt) {
  transform().SetPosition(transform().position() + flyDir * static_cast<float>(flySpeed) * dt);
  if (!takeOffDone) {
    transform().SetRotation(glm::angleAxis(glm::radians(45.f * dt), kVecUp) *
                            transform().rotation());
  }
}

void HelicopterCtrl::TakeOff() {
  log::Dev("Take off done");
  takeOffDone = true;
  flySpeed = 15;
  // Taken once, after which the rotation no longer changes, so the course is straight.
  flyDir = transform().forward();
  if (const GameObject* next = heliSpawner.get()) {
    world().Instantiate(*next, transform().position(), transform().rotation());
  }
}

void HelicopterCtrl::Destroy() {
  // Its last act: the pursuers go up in an air strike.
  if (GameManager* gm = GameManager::Instance()) gm->KillEnemies();
  AircraftCtrl::Destroy();
}

// --- the miniplane -----------------------------------------------------------------------------

void MiniplaneCtrl::FlyStep(float dt) {
  // Follows the current heading throughout: 3 s at speed 1, then 7 s at 15, about 108 units with
  // the default speed.
  transform().SetPosition(transform().position() +
                          transform().forward() * static_cast<float>(flySpeed) * dt);
}

void MiniplaneCtrl::TakeOff() {
  log::Dev("Take off done");
  takeOffDone = true;
  flySpeed = 15;
  UnlockCar("MINIPLANE");
}

}  // namespace pursuit
