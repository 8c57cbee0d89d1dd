/*
 * Ties a renderer's enabled state to its registration with the render system, and gives it a
 * private material the first time one is asked for.
 */
#include "engine/render/renderer.h"

#include "engine/core/world.h"
#include "engine/render/render_system.h"

namespace pursuit {

Renderer::Renderer(const Renderer& other)
    : Component(other), sharedMaterial(other.sharedMaterial), castShadows(other.castShadows) {}

Material& Renderer::material() {
  // Assigning another sharedMaterial makes the pointers differ, so the next call copies again and
  // replaces the earlier private material.
  if (!ownMaterial_ || sharedMaterial != ownMaterial_) {
    ownMaterial_ =
        sharedMaterial ? std::make_shared<Material>(*sharedMaterial) : std::make_shared<Material>();
    ownMaterial_->name += " (Instance)";
    sharedMaterial = ownMaterial_;
  }
  return *ownMaterial_;
}

void Renderer::OnEnable() {
  if (auto* system = world().system<RenderSystem>()) system->Register(*this);
  RendererEnabled();
}

void Renderer::OnDisable() {
  if (auto* system = world().system<RenderSystem>()) system->Unregister(*this);
  RendererDisabled();
}

}  // namespace pursuit
