#pragma once
// Base of everything that draws: mesh renderers, lines, trails and particles.
// A renderer draws while it is enabled and its object is active; the render
// system tracks which renderers the cameras see and tells their objects when that
// changes (OnBecameVisible / OnBecameInvisible).
#include "engine/core/component.h"
#include "engine/render/bounds.h"
#include "engine/render/material.h"

namespace pursuit {

class RenderSystem;

enum class RendererKind { Mesh, Line, Trail, Particles };

class Renderer : public Component {
 public:
  Renderer() = default;
  // Copies the settings; the copy shares the material and makes its own copy of it
  // only when asked through material().
  Renderer(const Renderer& other);

  // The material as shared with other renderers.
  MaterialPtr sharedMaterial;
  // Puts a soft shadow blob on the ground under the renderer (quality permitting).
  bool castShadows = true;

  // This renderer's own material: copied from sharedMaterial on first use, so that
  // changing it recolours only this renderer.
  Material& material();
  void SetMaterial(MaterialPtr m) { sharedMaterial = std::move(m); }

  // Seen by a camera in the last drawn frame.
  bool isVisible() const { return visible_; }
  // The world box it draws in; false when there is nothing to draw.
  virtual bool WorldBounds(Bounds& out) const = 0;
  virtual RendererKind kind() const = 0;

  void OnEnable() final;
  void OnDisable() final;

 protected:
  // Hooks for the concrete renderers, run after registration changes.
  virtual void RendererEnabled() {}
  virtual void RendererDisabled() {}

 private:
  friend class RenderSystem;
  MaterialPtr ownMaterial_;
  bool visible_ = false;
  bool registered_ = false;
  size_t registryIndex_ = 0;
  // Scratch for the frame being built: seen by any camera this frame.
  bool seenThisFrame_ = false;
};

}  // namespace pursuit
