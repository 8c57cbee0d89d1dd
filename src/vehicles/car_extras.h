#pragma once
// Small components that ride on cars and effects:
//   Glue            a patch of the glue powerup: a pursuer driving in is stuck a second
//   GhostLayer      its object on the ghost layer while godmode or amok runs
//   TrailColorAnim  a trail pulsing between two colours once a second
//   UsePlayerMat    a renderer that takes the current car's material
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/color.h"
#include "engine/render/gradient.h"
#include "world/collision_layers.h"

namespace pursuit {

class Renderer;
class TrailRenderer;

class Glue : public Cloneable<Glue> {
 public:
  void OnTriggerEnter(Collider& other) override;
};

class GhostLayer : public Cloneable<GhostLayer> {
 public:
  static constexpr int kGodmodeItem = 0, kAmokItem = 10;
  int ghostLayer;
  int origLayer = kDefaultLayer;
  ObjectRef me;

  GhostLayer();
  void Start() override;
  void Update() override;
  void RemapRefs(RefRemap& remap) override { remap(me); }
};

class TrailColorAnim : public Cloneable<TrailColorAnim> {
 public:
  Ref<TrailRenderer> tr;
  Gradient gradient;
  Color startColor = kWhite;
  bool lerp = true;
  Color lerpFrom{0.f, 0.f, 1.f, 1.f};
  Color lerpTo{0.f, 1.f, 1.f, 1.f};
  Color lerpedColor = kWhite;
  float birthTime = 0.f;

  TrailColorAnim();
  // The triangle wave of the pulse at `t` seconds: 0 at whole seconds, 1 between.
  static float Pulse(float t);

  void OnEnable() override;
  void Update() override;
  void RemapRefs(RefRemap& remap) override { remap(tr); }
};

class UsePlayerMat : public Cloneable<UsePlayerMat> {
 public:
  Ref<Renderer> rendi;
  void OnEnable() override;
  void RemapRefs(RefRemap& remap) override { remap(rendi); }
};

}  // namespace pursuit
