#pragma once
// The food court's dance floor: each floor tile the player's car drives onto
// lights up with its next colour (each tile has its own shuffled order); once
// four tiles are lit a disco ball drops from the sky, the whole floor starts
// flickering by itself and the special location is solved.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace pursuit {

class DiscoFloor;
class StagePopulate;

class DiscoTexture : public Cloneable<DiscoTexture> {
 public:
  static constexpr float kMinChange = 0.3f, kMaxChange = 0.7f;

  std::vector<TexturePtr> textures;
  Ref<DiscoFloor> floor;
  Ref<Renderer> rendi;  // empty: the one on this object
  bool touched = false;
  bool dancing = false;  // changes by itself
  float nextChange = 0.f;
  float changeRate = 0.5f;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void Next();
  void StartDancing();
  void RemapRefs(RefRemap& remap) override {
    remap(floor);
    remap(rendi);
  }

 private:
  std::vector<int> order_;
  size_t at_ = 0;
};

class DiscoFloor : public Cloneable<DiscoFloor> {
 public:
  static constexpr float kBallHeight = 50.f;

  std::vector<Ref<DiscoTexture>> tiles;
  ObjectRef discoBall;               // template
  Ref<StagePopulate> stagePopulate;  // empty: the tile above it, if any
  int targetCount = 4;
  int touchedCount = 0;
  bool isDone = false;

  void Awake() override;
  void OnEnable() override;
  void TileTouched();
  void RemapRefs(RefRemap& remap) override;
};

}  // namespace pursuit
