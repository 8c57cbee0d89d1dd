#pragma once
// The spaceport's Zarvocalypse: driving into its beacon sets off a strong bomb,
// starts 20 s of the mode in which the extra pursuers come, lights the fires
// around it and turns the stage's lights red; surviving it opens the HEAVY VAN.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/color.h"
#include "engine/render/light.h"
#include "engine/render/particle_system.h"

namespace pursuit {

class StagePopulate;

class TriggerZarvocalypse : public Cloneable<TriggerZarvocalypse> {
 public:
  Ref<StagePopulate> stagePopulate;  // empty: the tile above it, if any
  int duration = 20;
  Ref<ParticleSystem> myParticles;
  std::vector<Ref<ParticleSystem>> zarvocalypseFire;
  bool isDone = false;

  void Awake() override;
  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void RemapRefs(RefRemap& remap) override;
};

class ZarvocalypseLight : public Cloneable<ZarvocalypseLight> {
 public:
  Ref<Light> myLight;  // empty: the one on this object, else the scene light named below
  std::string sceneLightName = "SUNLIGHT";
  Color origColor{1.f, 1.f, 1.f, 1.f};
  float origIntensity = 2.f;
  Color zarvocalypseColor{0.749f, 0.349f, 0.259f, 1.f};
  float zarvocalypseIntensity = 6.f;
  bool zarvocalypse = false;

  void Awake() override;
  void Update() override;
  // A stage taken away during the mode leaves the light as it found it.
  void OnDisable() override;
  void RemapRefs(RefRemap& remap) override { remap(myLight); }

 private:
  void Show(bool on);
  // The light to colour: its own, else the scene's sun found by name, again if
  // the one found went (a stage puts its own sun in place of the scene's).
  Light* Resolve();
};

}  // namespace pursuit
