#pragma once
// A light flash: a glowing shape (a ball of boxes, a strip of chevrons) that
// grows from startScale to endScale and fades from startColor to endColor over
// `duration` seconds of game time, starting again on every activation. Each
// copy draws its own scaled copy of `shape` so that the object's transform (and
// any particles on it) stays unscaled. A copy gets that mesh and its own
// material when it is made, so a pooled copy's first flash allocates nothing.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/color.h"
#include "engine/render/mesh.h"

namespace pursuit {

class GlowFade : public Cloneable<GlowFade> {
 public:
  // The renderer it draws through; empty: the object's first mesh renderer.
  Ref<MeshRenderer> meshRenderer;
  MeshPtr shape;  // shared, never written
  float duration = 0.25f;
  float startScale = 0.5f;
  float endScale = 1.f;
  Color startColor{1.f, 0.95f, 0.7f, 1.f};
  Color endColor{1.f, 0.6f, 0.1f, 0.f};
  // Seconds at full colour before the fade begins.
  float hold = 0.f;

  GlowFade() = default;
  // Copies the settings (every public field) and makes the copy's own mesh and
  // material, the material from the one the original's renderer shows.
  GlowFade(const GlowFade& other);

  float age() const { return age_; }

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void RemapRefs(RefRemap& remap) override { remap(meshRenderer); }

 private:
  void Apply(float t);
  MeshPtr own_;
  MaterialPtr tint_;  // this copy's own colour
  float age_ = 0.f;
  bool done_ = false;
};

}  // namespace pursuit
