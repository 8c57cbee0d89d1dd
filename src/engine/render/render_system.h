#pragma once
// The renderer as a world service. Renderers, cameras and lights register while
// they are enabled on active objects. After every object has moved (OnLateFrame)
// the system advances trails and particles, works out which renderers the cameras
// see, tells objects whose renderers came into or went out of view (the
// OnBecameVisible / OnBecameInvisible moments, also headless), builds the frame
// and hands it to the backend.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object_id.h"
#include "engine/core/system.h"
#include "engine/render/frame_builder.h"
#include "engine/render/render_backend.h"
#include "engine/render/render_quality.h"

namespace pursuit {

class World;
class Renderer;
class Camera;
class Light;

class RenderSystem : public WorldSystem {
 public:
  // No backend: the null backend, which draws nothing.
  explicit RenderSystem(World& world, std::unique_ptr<RenderBackend> backend = nullptr);
  ~RenderSystem() override;

  RenderBackend& backend() { return *backend_; }
  void SetBackend(std::unique_ptr<RenderBackend> backend);

  // The drawable size in pixels; sizes below 1 are read as 1.
  void SetScreenSize(int width, int height);
  int screenWidth() const { return width_; }
  int screenHeight() const { return height_; }

  // The UI drawn over the scene: asked for once per frame, just before drawing.
  using UiProvider = std::function<const UiDrawList*()>;
  void SetUiProvider(UiProvider provider) { uiProvider_ = std::move(provider); }
  void SetUiDrawList(const UiDrawList* list);

  // --- quality --------------------------------------------------------------
  const std::vector<QualityLevel>& qualityLevels() const { return qualityLevels_; }
  void SetQualityLevels(std::vector<QualityLevel> levels);
  int qualityLevelCount() const { return static_cast<int>(qualityLevels_.size()); }
  int qualityLevel() const { return qualityLevel_; }
  // Clamped to the levels there are.
  void SetQualityLevel(int level);
  const QualityLevel& quality() const { return qualityLevels_[static_cast<size_t>(qualityLevel_)]; }

  // Ground height the shadow blobs lie on, and the height above it where they fade out.
  float shadowGroundHeight = 0.02f;
  float shadowFadeHeight = 8.f;

  Camera* mainCamera() const;
  Light* light() const;
  size_t rendererCount() const { return renderers_.size(); }
  const RenderFrame& frame() const { return frame_; }
  const RenderStats& stats() const { return backend_->stats(); }

  // Called by renderers, cameras and lights as they are enabled and disabled.
  void Register(Renderer& r);
  void Unregister(Renderer& r);
  void Register(Camera& c);
  void Unregister(Camera& c);
  void Register(Light& l);
  void Unregister(Light& l);

  void OnLateFrame() override;
  // Culls, delivers visibility moments and draws without advancing trails and
  // particles (screenshots of a paused scene).
  void RenderNow();

 private:
  struct VisibilityEvent {
    ObjectId object;
    bool visible;
  };

  void AdvanceEffects();
  void Cull();
  void DeliverEvents();
  void Draw();
  void FillLightAndPost();

  World& world_;
  std::unique_ptr<RenderBackend> backend_;
  int width_ = 1280, height_ = 720;
  UiProvider uiProvider_;
  std::vector<QualityLevel> qualityLevels_;
  int qualityLevel_ = 0;

  std::vector<Renderer*> renderers_;
  std::vector<Camera*> cameras_;
  std::vector<Light*> lights_;

  // Scratch reused every frame, with room for this many renderers seen at once.
  static constexpr size_t kBusyRenderers = 2048;
  std::vector<Camera*> drawCameras_;  // in depth order
  std::vector<Frustum> frustums_;
  std::vector<std::vector<VisibleRenderer>> perCamera_;
  std::vector<VisibleRenderer> seen_;  // seen by any camera, once each
  std::vector<VisibilityEvent> events_;
  std::vector<VisibilityEvent> pendingEvents_;  // from renderers switched off while seen
  std::vector<VisibilityEvent> delivering_;
  FrameBuilder builder_;
  RenderFrame frame_;
};

}  // namespace pursuit
