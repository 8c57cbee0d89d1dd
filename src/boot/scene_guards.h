#pragma once
// Small components that guard or mark the objects of a scene.
#include "engine/core/component.h"

namespace pursuit {

// In "exit": quit, or go back to the game with the back button.
class ConfirmExit : public Cloneable<ConfirmExit> {
 public:
  void Quit();
  void Cancel();
  void Update() override;
};

// In the game scene: without the boot chain's managers, go back to "splash".
class EditorSceneCheck : public Cloneable<EditorSceneCheck> {
 public:
  void Awake() override;
};

// Keeps its object across scene loads.
class DontDestroy : public Cloneable<DontDestroy> {
 public:
  void Awake() override;
};

// Content for the very first launch only.
class FirstBootOnly : public Cloneable<FirstBootOnly> {
 public:
  void Awake() override;
};

}  // namespace pursuit
