/*
 * Keeps lists of the enabled renderers, cameras and lights and turns them into one drawn frame at
 * a time. Effects advance first, then culling fills per-camera lists and notes changes of
 * visibility, the events go out, and the entries still registered are built into a frame for the
 * backend. Culling's lists are scratch that the later steps share, so Draw relies on Cull having
 * run just before it. A flag on each renderer remembers whether it was in view, which turns
 * per-frame sightings into enter and leave events.
 */
#include "engine/render/render_system.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/trail_renderer.h"

namespace pursuit {

RenderSystem::RenderSystem(World& world, std::unique_ptr<RenderBackend> backend)
    : world_(world), qualityLevels_(DefaultQualityLevels()) {
  SetBackend(std::move(backend));
  qualityLevel_ = qualityLevelCount() - 1;
  renderers_.reserve(4 * kBusyRenderers);
  frame_.Reserve(kBusyRenderers, 16384);
  builder_.Reserve(kBusyRenderers);
  seen_.reserve(kBusyRenderers);
  events_.reserve(kBusyRenderers / 4);
  pendingEvents_.reserve(kBusyRenderers / 4);
  delivering_.reserve(kBusyRenderers / 2);
  // Whatever is already enabled in the world registers now; later ones register
  // themselves as they are enabled.
  world.ForEachObject([this](GameObject& go) {
    if (!go.activeInHierarchy()) return;
    for (const auto& c : go.components()) {
      if (!c->isActiveAndEnabled()) continue;
      if (auto* r = dynamic_cast<Renderer*>(c.get())) Register(*r);
      if (auto* cam = dynamic_cast<Camera*>(c.get())) Register(*cam);
      if (auto* l = dynamic_cast<Light*>(c.get())) Register(*l);
    }
  });
}

RenderSystem::~RenderSystem() {
  // A renderer still marked registered would be turned away by the first check in Register if it
  // were enabled under another system.
  for (Renderer* r : renderers_) r->registered_ = false;
}

void RenderSystem::SetBackend(std::unique_ptr<RenderBackend> backend) {
  backend_ = backend ? std::move(backend) : std::make_unique<NullBackend>();
  // A new backend has not heard earlier size changes, so it gets the current size at once.
  backend_->Resize(width_, height_);
}

void RenderSystem::SetScreenSize(int width, int height) {
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  for (Camera* c : cameras_) {
    c->pixelWidth_ = width_;
    c->pixelHeight_ = height_;
  }
  backend_->Resize(width_, height_);
}

void RenderSystem::SetUiDrawList(const UiDrawList* list) {
  // Only the pointer is captured, so the list must outlive its use here; null leaves the provider
  // empty and the frame without UI.
  uiProvider_ = list ? UiProvider([list] { return list; }) : UiProvider();
}

void RenderSystem::SetQualityLevels(std::vector<QualityLevel> levels) {
  if (levels.empty()) levels = DefaultQualityLevels();
  qualityLevels_ = std::move(levels);
  // Clamps the old choice to the new table: level 2 becomes 1 when only two levels remain.
  SetQualityLevel(qualityLevel_);
}

void RenderSystem::SetQualityLevel(int level) {
  qualityLevel_ = std::clamp(level, 0, qualityLevelCount() - 1);
}

Camera* RenderSystem::mainCamera() const {
  // Goes by registration order, not depth: the first tagged camera wins, else the first registered
  // one.
  for (Camera* c : cameras_) {
    if (c->gameObject().tag == "MainCamera") return c;
  }
  return cameras_.empty() ? nullptr : cameras_.front();
}

Light* RenderSystem::light() const { return lights_.empty() ? nullptr : lights_.front(); }

// --- registration ------------------------------------------------------------------

void RenderSystem::Register(Renderer& r) {
  if (r.registered_) return;
  r.registered_ = true;
  r.registryIndex_ = renderers_.size();
  r.visible_ = false;
  renderers_.push_back(&r);
}

void RenderSystem::Unregister(Renderer& r) {
  if (!r.registered_) return;
  r.registered_ = false;
  Renderer* last = renderers_.back();
  // The last entry fills the gap, so removal needs no search or shifting: taking B from A, B, C, D
  // leaves A, D, C. The moved entry's index must follow it, or its own removal would hit the wrong
  // slot. Order in this list is therefore not stable.
  renderers_[r.registryIndex_] = last;
  last->registryIndex_ = r.registryIndex_;
  renderers_.pop_back();
  // One that was in view goes out of it; told with the next frame's moments.
  if (r.visible_) {
    r.visible_ = false;
    // Queued by object id, since the object may be gone by delivery. If the renderer is enabled
    // again and seen before then, its object hears invisible first, then visible.
    pendingEvents_.push_back({r.gameObject().id(), false});
  }
}

void RenderSystem::Register(Camera& c) {
  if (std::find(cameras_.begin(), cameras_.end(), &c) != cameras_.end()) return;
  c.pixelWidth_ = width_;
  c.pixelHeight_ = height_;
  cameras_.push_back(&c);
}

void RenderSystem::Unregister(Camera& c) { std::erase(cameras_, &c); }

void RenderSystem::Register(Light& l) {
  if (std::find(lights_.begin(), lights_.end(), &l) == lights_.end()) lights_.push_back(&l);
}

void RenderSystem::Unregister(Light& l) { std::erase(lights_, &l); }

// --- the frame -------------------------------------------------------------------------

void RenderSystem::OnLateFrame() {
  AdvanceEffects();
  RenderNow();
}

void RenderSystem::RenderNow() {
  Cull();
  // Handlers run between culling and drawing, so a renderer they switch off is already missing
  // from this frame, while one they enable waits for the next Cull.
  DeliverEvents();
  Draw();
}

void RenderSystem::AdvanceEffects() {
  const Time& time = world_.time();
  const double now = time.time();
  for (Renderer* r : renderers_) {
    if (r->kind() == RendererKind::Trail) {
      static_cast<TrailRenderer*>(r)->Sample(r->transform().position(), now);
    } else if (r->kind() == RendererKind::Particles) {
      auto* ps = static_cast<ParticleSystem*>(r);
      const float dt = ps->useUnscaledTime ? time.unscaledDeltaTime() : time.deltaTime();
      // Step is called directly, so the speed factor is applied here.
      ps->Step(dt * ps->simulationSpeed);
    }
  }
}

void RenderSystem::Cull() {
  // Rising depth, equal depths in the order they were enabled. An insertion sort:
  // there are one or two cameras, and std::stable_sort would allocate every frame.
  drawCameras_.assign(cameras_.begin(), cameras_.end());
  for (size_t i = 1; i < drawCameras_.size(); ++i) {
    // The strict comparison stops at equal depths, which keeps their order: depths 1, 0, 1 become
    // 0, 1, 1 with the two 1s unswapped.
    for (size_t j = i; j > 0 && drawCameras_[j]->depth < drawCameras_[j - 1]->depth; --j) {
      std::swap(drawCameras_[j], drawCameras_[j - 1]);
    }
  }
  const size_t nCams = drawCameras_.size();
  while (perCamera_.size() < nCams) perCamera_.emplace_back().reserve(kBusyRenderers);
  frustums_.resize(nCams);
  for (size_t c = 0; c < nCams; ++c) {
    perCamera_[c].clear();
    const Camera& cam = *drawCameras_[c];
    frustums_[c] = Frustum::FromViewProjection(cam.projectionMatrix() * cam.viewMatrix());
  }
  seen_.clear();
  for (Renderer* r : renderers_) {
    r->seenThisFrame_ = false;
    VisibleRenderer v{r, {}, Mat4(1.f)};
    // Without bounds a renderer counts as unseen, so one that was in view gets a leave event
    // below.
    if (!r->WorldBounds(v.bounds)) continue;
    if (r->kind() == RendererKind::Mesh)
      v.model = static_cast<const MeshRenderer*>(r)->worldMatrix();
    // Layer 3 gives bit 8; a camera whose mask lacks that bit skips the renderer.
    const uint32_t layerBit = 1u << r->gameObject().layer();
    for (size_t c = 0; c < nCams; ++c) {
      if (!(drawCameras_[c]->cullingMask & layerBit)) continue;
      if (!frustums_[c].Intersects(v.bounds)) continue;
      perCamera_[c].push_back(v);
      r->seenThisFrame_ = true;
    }
    if (r->seenThisFrame_) seen_.push_back(v);
  }
  for (Renderer* r : renderers_) {
    // Only a change makes an event, and two cameras seeing the same renderer still make just one.
    if (r->seenThisFrame_ == r->visible_) continue;
    r->visible_ = r->seenThisFrame_;
    events_.push_back({r->gameObject().id(), r->visible_});
  }
}

void RenderSystem::DeliverEvents() {
  if (pendingEvents_.empty() && events_.empty()) return;
  // Handlers may enable, disable or move renderers; work from a copy of the list.
  delivering_.assign(pendingEvents_.begin(), pendingEvents_.end());
  delivering_.insert(delivering_.end(), events_.begin(), events_.end());
  // Emptied before any handler runs, so events that handlers cause by disabling renderers stay
  // queued for the next delivery.
  pendingEvents_.clear();
  events_.clear();
  for (const VisibilityEvent& e : delivering_) {
    GameObject* go = world_.Resolve(e.object);
    if (!go || go->destroyPending()) continue;
    // By index: a handler may add components to its own object.
    for (size_t i = 0; i < go->components().size(); ++i) {
      Component& c = *go->components()[i];
      if (e.visible) {
        c.OnBecameVisible();
      } else {
        c.OnBecameInvisible();
      }
    }
  }
  delivering_.clear();
}

void RenderSystem::Draw() {
  frame_.Clear();
  frame_.width = width_;
  frame_.height = height_;
  // A handler above may have switched renderers off: leave those out.
  auto gone = [](const VisibleRenderer& v) { return !v.renderer->registered_; };
  for (size_t c = 0; c < drawCameras_.size(); ++c) {
    std::erase_if(perCamera_[c], gone);
    builder_.AddPass(*drawCameras_[c], perCamera_[c].data(), perCamera_[c].size(), frame_);
  }
  std::erase_if(seen_, gone);
  FillLightAndPost();
  if (quality().shadows) {
    const Light* l = light();
    ShadowSettings s{shadowGroundHeight, shadowFadeHeight, l ? l->shadowStrength : 0.45f};
    builder_.AddShadows(seen_.data(), seen_.size(), s, frame_);
  }
  frame_.ui = uiProvider_ ? uiProvider_() : nullptr;
  backend_->Render(frame_);
}

void RenderSystem::FillLightAndPost() {
  if (const Light* l = light()) {
    frame_.light = {l->direction(), l->color, l->intensity, l->ambientColor};
  } else {
    frame_.light = {glm::normalize(Vec3(0.3f, -1.f, 0.4f)), kWhite, 0.8f, {0.5f, 0.5f, 0.55f, 1.f}};
  }
  const Camera* cam = mainCamera();
  const PostEffect* post = cam ? cam->GetComponent<PostEffect>() : nullptr;
  // Returning early leaves the post settings as Clear reset them, which means disabled.
  if (!post || !post->enabled() || !post->profile || !quality().postEffects) return;
  frame_.post.vignette = post->profile->vignette;
  frame_.post.bloom = post->profile->bloom;
  // Changes the frame's copy, leaving the shared profile alone. At Medium, a profile with only
  // bloom enabled ends up with no post pass at all.
  frame_.post.bloom.enabled = frame_.post.bloom.enabled && quality().bloom;
  frame_.post.enabled = frame_.post.vignette.enabled || frame_.post.bloom.enabled;
}

}  // namespace pursuit
