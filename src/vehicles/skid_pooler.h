#pragma once
// The scene's skid marks and oil splashes. Every wheel that slides lays one
// quad a frame, and each quad is a pooled object of its own: `pooledAmount`
// marks are made when the pooler first wakes, each with a four-corner mesh that
// is rewritten in place and never grows, and each fading out and switching
// itself off a couple of seconds after it was laid, which hands it back. When
// every mark is in use no new quads appear until old ones have faded.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"

namespace pursuit {

class SkidPooler : public Cloneable<SkidPooler> {
 public:
  // The newest pooler of the scene (set at creation).
  static SkidPooler* current();

  int pooledAmount = 200;
  MaterialPtr skidMat;    // the marks' look; each mark fades a copy of it
  ObjectRef oilTemplate;  // the oil splash; none: no splashes
  float markLife = 2.f;   // seconds a mark stays, fading over the last part
  std::vector<ObjectRef> pooledSkidmark;
  std::vector<ObjectRef> pooledOil;

  // The first inactive mark or oil splash, left inactive; none when all are busy.
  GameObject* GetPooledObject() const;
  GameObject* GetPooledOil() const;
  int freeMarks() const;

  void Awake() override;
  void Start() override;
  void RemapRefs(RefRemap& remap) override;
};

// On each pooled mark: fades its own material copy from the moment it is laid
// and switches the mark off at the end of its life.
class SkidFade : public Cloneable<SkidFade> {
 public:
  float life = 2.f;
  float fadeFrom = 0.5f;  // part of the life after which the fade begins
  float bornAt = 0.f;
  float alpha = 0.6f;  // opacity of a fresh mark

  void OnEnable() override;
  void Update() override;
};

}  // namespace pursuit
