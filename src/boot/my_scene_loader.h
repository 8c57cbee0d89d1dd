#pragma once
// Every scene change of the game passes through the one-frame "blankLoader"
// scene, which then loads the scene stored under "NextLevel".
#include <string>

#include "engine/core/component.h"

namespace pursuit {

class MySceneLoader {
 public:
  static void LoadLevel(const std::string& name);
  static void LoadLevelDirectly(const std::string& name);
  // Reloads the active scene through the blank loader.
  static void Reload();
  static std::string loadedLevelName();
};

// In "blankLoader": time back to normal, then the stored next scene.
class BlankLoader : public Cloneable<BlankLoader> {
 public:
  void Awake() override;
};

// Loads `whereTo` directly when first active (the very first scene).
class LoadLevel : public Cloneable<LoadLevel> {
 public:
  std::string whereTo = "preload";
  void Start() override;
};

// Waits `delay` seconds, clicks and moves on to `whereTo`.
class LoadingDelay : public Cloneable<LoadingDelay> {
 public:
  std::string whereTo = "game";
  float delay = 3.f;
  void Start() override;
};

}  // namespace pursuit
