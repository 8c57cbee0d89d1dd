#pragma once
// A hazard that wrecks what drives into it: spikes, a tornado's funnel, the
// wrecking ball. Cars are wrecked with an explosion (or the air-strike end with
// `overkill`), wrecks and loose parts are taken away, props break. With hit
// points it wears out after so many hits; with `useTriggerStay` a car must stay
// inside for a moment before it is wrecked.
#include <cstdint>

#include "engine/core/component.h"

namespace pursuit {

class TriggerKiller : public Cloneable<TriggerKiller> {
 public:
  uint32_t mask = 0xFFFFFFFFu;
  float damageRate = 0.15f;
  float nextDamage = 0.f;
  bool useHitpoints = false;
  int hitpoints = 5;
  bool destroyerKillsMe = false;
  bool overkill = false;
  bool countEnemyHits = false;
  int enemyHits = 0;
  bool useTriggerStay = false;
  float stayTreshold = 0.9f;
  float stayed = 0.f;

  void Awake() override { enemyHits = 0; }
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;

 private:
  float Now() const;
  // Wrecks a car that has a damage component, removes wrecks and parts, breaks props.
  void DealWith(GameObject& who);
  void LoseHitpoint();
};

}  // namespace pursuit
