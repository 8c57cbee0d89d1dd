#pragma once
// A world system is an engine service that lives beside the scene objects
// (physics, tweens, rendering, audio, ...). The world calls it at fixed points of
// the frame so that core code never needs to know the service.
#include <string_view>

namespace pursuit {

class GameObject;
class Component;

class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  // After every component's FixedUpdate: step and deliver events.
  virtual void OnFixedStep() {}
  // After Update, timers and routines.
  virtual void OnFrame() {}
  // After LateUpdate: draw, play, present.
  virtual void OnLateFrame() {}
  // An object is about to be freed or to stop being active.
  virtual void OnObjectDestroyed(GameObject&) {}
  virtual void OnComponentDestroyed(Component&) {}
  virtual void OnObjectActivation(GameObject&, bool) {}
  // Scene objects are gone; a new scene is about to be built.
  virtual void OnSceneUnloaded() {}
  virtual void OnSceneLoaded(std::string_view) {}
};

}  // namespace pursuit
