#pragma once
// The ground meshes of the stage's active tiles. In the rounds stage every new
// round repaints them: the colour spreads outward from the car, one mesh a frame
// near it and five a frame further out, so a round change never stalls a frame.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"

namespace pursuit {

class GroundPart;

struct MatList {
  std::vector<MaterialPtr> materials;  // 0 the normal ground, 1 the rare variant
};

class GroundManager : public Cloneable<GroundManager> {
 public:
  static GroundManager* Instance();

  ObjectRef roundChangeEffect;  // copied at the car on each round change
  std::vector<Ref<GroundPart>> groundList;
  std::vector<MatList> mats;
  int matID = 0;
  bool busy = false;
  float prosentti = 0.08f;  // chance of the variant
  // Room kept in groundList so meshes coming and going never allocate.
  int expectedMeshes = 256;

  void AddGround(GroundPart* t);
  void RemoveGround(GroundPart* t);
  MaterialPtr getMat();
  void NextMat();
  // Count of meshes the running pass has repainted (for the round-change checks).
  int repainted() const { return repainted_; }

  void Awake() override;
  void RemapRefs(RefRemap& remap) override;

 private:
  MaterialPtr Entry(int i) const;
  RoutineId pass_;
  int repainted_ = 0;
};

}  // namespace pursuit
