#pragma once
// Weather and light of the stages: the winter snowfall that follows the view,
// the desert's rare rain storm, each stage's own sun, and a restart switch.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace pursuit {

inline constexpr const char* kCameraRootName = "mainCamRoot";

// Snow that falls around the view: a copy of `snowTemplate` rides on the camera
// rig while the piece is active.
class Snowfall : public Cloneable<Snowfall> {
 public:
  ObjectRef snowTemplate;
  ObjectRef snow;  // the copy

  void OnEnable() override;
  void OnDisable() override;
  void RemapRefs(RefRemap& remap) override {
    remap(snowTemplate);
    remap(snow);
  }
};

// With probability `probability` a run on the stage gets a rain storm `spawnTime`
// seconds after the piece wakes: rain on the view, thunder, and the secret of the
// desert rain.
class RandomRain : public Cloneable<RandomRain> {
 public:
  float probability = 0.2f;
  float spawnTime = 60.f;
  ObjectRef rainTemplate, thunderTemplate;
  ObjectRef rain, thunder;  // the copies
  std::string achievementId = "achievement_bless_the_rains";

  void OnEnable() override;
  void OnDisable() override;
  void RemapRefs(RefRemap& remap) override;
  bool isScheduled() const { return IsInvoking("Rain"); }

 private:
  void Rain();
};

// Puts the stage's own sun in place of the scene's: the object named
// `myLightName` goes and a copy of `lamp` takes its name and place.
class LampChanger : public Cloneable<LampChanger> {
 public:
  std::string myLightName = "SUNLIGHT";
  ObjectRef lamp;  // template

  void Awake() override;
  void RemapRefs(RefRemap& remap) override { remap(lamp); }
};

// On activation switches `target` off and on again, so it starts afresh.
class WakeInfo : public Cloneable<WakeInfo> {
 public:
  ObjectRef target;
  void OnEnable() override;
  void RemapRefs(RefRemap& remap) override { remap(target); }
};

}  // namespace pursuit
