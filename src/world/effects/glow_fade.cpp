#include "world/effects/glow_fade.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"

namespace pursuit {

namespace {
MeshPtr OwnShape(const Mesh& shape) {
  auto mesh = std::make_shared<Mesh>(shape);
  mesh->dynamic = true;
  return mesh;
}
}  // namespace

GlowFade::GlowFade(const GlowFade& other)
    : Cloneable(other),
      meshRenderer(other.meshRenderer),
      shape(other.shape),
      duration(other.duration),
      startScale(other.startScale),
      endScale(other.endScale),
      startColor(other.startColor),
      endColor(other.endColor),
      hold(other.hold) {
  // The copy's renderer starts with the original's material, so its own colour
  // is a copy of that one, as Renderer::material() would make it.
  const MeshRenderer* source =
      other.meshRenderer ? other.meshRenderer.get() : other.GetComponent<MeshRenderer>();
  if (!source || !shape) return;
  own_ = OwnShape(*shape);
  tint_ = source->sharedMaterial ? std::make_shared<Material>(*source->sharedMaterial)
                                 : std::make_shared<Material>();
  tint_->name += " (Instance)";
}

void GlowFade::Awake() {
  if (!meshRenderer) meshRenderer = GetComponent<MeshRenderer>();
  MeshRenderer* renderer = meshRenderer.get();
  if (!renderer || !shape) return;
  if (!own_) own_ = OwnShape(*shape);  // added by hand rather than copied
  renderer->mesh = own_;
  if (tint_) {
    renderer->SetMaterial(tint_);
  } else {
    renderer->material();  // this glow's own colour from now on
    tint_ = renderer->sharedMaterial;
  }
}

void GlowFade::OnEnable() {
  age_ = 0.f;
  done_ = false;
  Apply(0.f);
}

void GlowFade::Update() {
  if (done_) return;
  age_ += world().time().deltaTime();
  const float span = std::max(duration, 1e-3f);
  const float t = std::clamp((age_ - hold) / span, 0.f, 1.f);
  Apply(t);
  done_ = t >= 1.f;
}

void GlowFade::Apply(float t) {
  MeshRenderer* renderer = meshRenderer.get();
  if (!renderer || !own_ || !shape) return;
  // Out-quad growth: the flash bursts open and settles.
  const float grow = 1.f - (1.f - t) * (1.f - t);
  const float s = startScale + (endScale - startScale) * grow;
  const size_t n = std::min(own_->positions.size(), shape->positions.size());
  for (size_t i = 0; i < n; ++i) own_->positions[i] = shape->positions[i] * s;
  own_->Apply();
  if (tint_) tint_->color = Color::Lerp(startColor, endColor, t);
}

}  // namespace pursuit
