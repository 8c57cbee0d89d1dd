/*
 * Pauses and resumes groups of spawners so that each round has its own group. Enabling the
 * component pauses them all; StartFirstRound shuffles the groups and starts the one at id, and
 * ChangeSet pauses that group before it moves on.
 */
#include "world/spawn_set.h"

#include "engine/core/world.h"
#include "enemies/spawn_rate.h"
#include "progress/my_utils.h"

namespace pursuit {

void SpawnRateSet::Activate(bool on) {
  for (const auto& s : spawners) {
    if (SpawnRate* r = s.get()) r->Pause(!on);
  }
}

SpawnSet* SpawnSet::Instance() {
  World* w = World::current();
  return w ? w->Instance<SpawnSet>() : nullptr;
}

void SpawnSet::Awake() { world().ClaimInstance(this); }

void SpawnSet::OnEnable() { PauseAll(); }

void SpawnSet::RemapRefs(RefRemap& remap) {
  for (auto& set : setit) {
    for (auto& s : set.spawners) remap(s);
  }
}

void SpawnSet::PauseAll() {
  for (auto& set : setit) set.Activate(false);
}

void SpawnSet::ActivateAt(int index) {
  if (setit.empty()) return;
  if (doDebug && debugWave >= 0 && debugWave < static_cast<int>(setit.size())) index = debugWave;
  setit[static_cast<size_t>(index)].Activate(true);
}

void SpawnSet::StartFirstRound() {
  PauseAll();
  // Reorders setit itself, so id counts through the shuffled order from here on.
  MyUtils::Shuffled(setit, world().random());
  if (id < 0 || id >= static_cast<int>(setit.size())) id = 0;
  ActivateAt(id);
}

void SpawnSet::ChangeSet() {
  if (setit.empty()) return;
  if (id >= 0 && id < static_cast<int>(setit.size())) setit[static_cast<size_t>(id)].Activate(false);
  // Under the debug switch the running group is debugWave, whatever id says, so it has to be
  // paused as well.
  if (doDebug && debugWave >= 0 && debugWave < static_cast<int>(setit.size())) {
    setit[static_cast<size_t>(debugWave)].Activate(false);
  }
  ++id;
  // With three sets, id goes 0, 1, 2 and back to 0.
  if (id >= static_cast<int>(setit.size())) id = 0;
  ActivateAt(id);
}

}  // namespace pursuit
