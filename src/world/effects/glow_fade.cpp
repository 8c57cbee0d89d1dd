#include "world/effects/glow_fade.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"

namespace pursuit {

void GlowFade::Awake() {
  if (!meshRenderer) meshRenderer = GetComponent<MeshRenderer>();
  MeshRenderer* renderer = meshRenderer.get();
  if (!renderer || !shape) return;
  own_ = std::make_shared<Mesh>(*shape);
  own_->dynamic = true;
  renderer->mesh = own_;
  renderer->material();  // this copy's own colour from now on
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
  renderer->material().color = Color::Lerp(startColor, endColor, t);
}

}  // namespace pursuit
