#pragma once
// The spawn-in ghost period of a pursuer: for `duration` seconds after it
// becomes active it sits on the ghost layer (it meets only the ground, so a
// copy placed on top of something drives out of it instead of exploding) and
// its body flashes between the red and the blue lamp colours. Then it returns
// to the pursuers' layer with its own materials. A shrunk pursuer keeps its
// shrink layer and does not flash.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "world/collision_layers.h"

namespace pursuit {

class MyCollision;
class Renderer;

class Ghosting : public Cloneable<Ghosting> {
 public:
  Ref<MyCollision> myCol;  // empty: the object's own, found at first use
  float duration = 2.f;
  // Empty: every renderer of the object and its children, found at first use.
  std::vector<Ref<Renderer>> visibleMeshes;
  float blinkRate = 0.05f;

  std::vector<MaterialPtr> matskut;  // the meshes' own materials
  bool blinkLightPhase = false;
  bool blinkDisabled = true;
  bool rendsStored = false;
  float lastBlink = 0.f;

  void Release();

  void OnEnable() override;
  void Update() override;
  void RemapRefs(RefRemap& remap) override;

 private:
  bool Shrunk();
  void ShowAll();
  void RestoreMaterials();
  float Now() const;
};

}  // namespace pursuit
