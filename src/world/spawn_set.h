#pragma once
// The rounds stage runs one set of pursuer spawners per round. The sets follow a
// random order fixed at the first round, and the order repeats.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace pursuit {

class SpawnRate;

struct SpawnRateSet {
  std::vector<Ref<SpawnRate>> spawners;
  void Activate(bool on);
};

class SpawnSet : public Cloneable<SpawnSet> {
 public:
  static SpawnSet* Instance();

  std::vector<SpawnRateSet> setit;
  int id = 0;
  bool doDebug = false;  // developer switch: always run `debugWave`
  int debugWave = 0;

  void StartFirstRound();
  void ChangeSet();

  void Awake() override;
  void OnEnable() override;
  void RemapRefs(RefRemap& remap) override;

 private:
  void PauseAll();
  void ActivateAt(int index);
};

}  // namespace pursuit
