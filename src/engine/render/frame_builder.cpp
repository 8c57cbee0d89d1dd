/*
 * Turns lists of visible renderers into the flat arrays of a RenderFrame. AddPass sends opaque
 * meshes through a sort into instanced batches, and puts transparent meshes and effects into a
 * list ordered by depth. The pass itself stores only start positions and counts into those shared
 * arrays, so several cameras can append to one frame one after another. AddShadows separately adds
 * a ground blob for each mesh that qualifies.
 */
#include "engine/render/frame_builder.h"

#include <algorithm>
#include <functional>

#include "engine/core/game_object.h"
#include "engine/render/dynamic_geometry.h"
#include "engine/render/mesh_renderer.h"

namespace pursuit {

// One shared object, so meshes without a material have the same material pointer and can fall into
// one batch.
const Material& FrameBuilder::DefaultMeshMaterial() {
  static const Material m;
  return m;
}

const Material& FrameBuilder::DefaultEffectMaterial() {
  static const Material m = [] {
    Material e;
    e.name = "Default-Effect";
    e.blend = BlendMode::Transparent;
    e.unlit = true;
    return e;
  }();
  return m;
}

void FrameBuilder::AddPass(const Camera& camera, const VisibleRenderer* visible, size_t count,
                           RenderFrame& frame) {
  CameraPass pass;
  pass.view = camera.viewMatrix();
  pass.projection = camera.projectionMatrix();
  pass.position = camera.transform().position();
  pass.clear = camera.clearFlags;
  pass.clearColor = camera.backgroundColor;
  // Taken before anything is added: what earlier passes left in the list stays outside this pass's
  // range and its sort.
  pass.firstTransparent = static_cast<uint32_t>(frame.transparent.size());

  const Quat rot = camera.transform().rotation();
  ViewFacing view{pass.position, rot * kVecForward, rot * kVecRight, rot * kVecUp,
                  camera.orthographic};
  // Signed distance along the view direction to the box centre, not to its nearest point; it is
  // negative behind the camera.
  auto depthOf = [&](const Bounds& b) {
    return glm::dot(b.center() - view.position, view.forward);
  };

  // Scratch list reused by each pass; leftovers would hold visibleIndex values into another pass's
  // list.
  opaque_.clear();
  for (size_t i = 0; i < count; ++i) {
    const VisibleRenderer& v = visible[i];
    Renderer& r = *v.renderer;
    if (r.kind() == RendererKind::Mesh) {
      const auto& mr = static_cast<const MeshRenderer&>(r);
      const Material* mat = r.sharedMaterial ? r.sharedMaterial.get() : &DefaultMeshMaterial();
      if (!mat->transparent()) {
        opaque_.push_back({mat, mr.mesh.get(), static_cast<uint32_t>(i)});
        continue;
      }
      // A transparent mesh gets a batch of its own with one instance, since merging would break
      // the far to near order. These batches are written during the loop, before firstOpaque is
      // taken, so they never mix with the opaque range.
      const auto batch = static_cast<uint32_t>(frame.batches.size());
      frame.batches.push_back(
          {mr.mesh.get(), mat, static_cast<uint32_t>(frame.instances.size()), 1});
      frame.instances.push_back(v.model);
      frame.transparent.push_back({TransparentKind::Mesh, batch, depthOf(v.bounds)});
      continue;
    }
    const Material* mat = r.sharedMaterial ? r.sharedMaterial.get() : &DefaultEffectMaterial();
    // Index count before the append, which is where this effect's range begins.
    const auto first = static_cast<uint32_t>(frame.dynamicIndices.size());
    uint32_t n = 0;
    switch (r.kind()) {
      case RendererKind::Line:
        n = AppendLine(static_cast<const LineRenderer&>(r), view, frame);
        break;
      case RendererKind::Trail:
        n = AppendTrail(static_cast<const TrailRenderer&>(r), view, frame);
        break;
      case RendererKind::Particles:
        n = AppendParticles(static_cast<const ParticleSystem&>(r), view, frame);
        break;
      case RendererKind::Mesh:
        break;
    }
    // An effect that added no indices, such as a line with one point, gets no range and no
    // transparent item.
    if (n == 0) continue;
    const auto range = static_cast<uint32_t>(frame.dynamicRanges.size());
    frame.dynamicRanges.push_back({mat, first, n});
    frame.transparent.push_back({TransparentKind::Dynamic, range, depthOf(v.bounds)});
  }

  // One instanced batch per material and mesh.
  std::sort(opaque_.begin(), opaque_.end(), [](const OpaqueKey& a, const OpaqueKey& b) {
    // std::less gives pointers a total order, which plain < does not promise for unrelated
    // objects. Addresses only serve to bring equal pairs together, so the batch order carries no
    // meaning.
    if (a.material != b.material) return std::less<>()(a.material, b.material);
    if (a.mesh != b.mesh) return std::less<>()(a.mesh, b.mesh);
    return a.visibleIndex < b.visibleIndex;
  });
  pass.firstOpaque = static_cast<uint32_t>(frame.batches.size());
  for (size_t i = 0; i < opaque_.size();) {
    MeshBatch batch{opaque_[i].mesh, opaque_[i].material,
                    static_cast<uint32_t>(frame.instances.size()), 0};
    // The inner loop moves i past the whole run. Sorted keys A/m, A/m, B/m give two batches, with
    // 2 and 1 instances, and each batch's models lie side by side in frame.instances.
    for (; i < opaque_.size() && opaque_[i].mesh == batch.mesh &&
           opaque_[i].material == batch.material;
         ++i) {
      frame.instances.push_back(visible[opaque_[i].visibleIndex].model);
      ++batch.instanceCount;
    }
    frame.batches.push_back(batch);
  }
  pass.opaqueCount = static_cast<uint32_t>(frame.batches.size()) - pass.firstOpaque;

  // Far to near, ties in the order seen so that frames do not flicker.
  auto tBegin = frame.transparent.begin() + pass.firstTransparent;
  std::sort(tBegin, frame.transparent.end(),
            [](const TransparentItem& a, const TransparentItem& b) {
              if (a.depth != b.depth) return a.depth > b.depth;
              // Kind and index settle equal depths because std::sort does not keep the order of
              // equal items.
              if (a.kind != b.kind) return a.kind < b.kind;
              return a.index < b.index;
            });
  pass.transparentCount = static_cast<uint32_t>(frame.transparent.size()) - pass.firstTransparent;
  frame.passes.push_back(pass);
}

void FrameBuilder::AddShadows(const VisibleRenderer* visible, size_t count,
                              const ShadowSettings& settings, RenderFrame& frame) {
  // Set even when the strength is zero and no blobs follow.
  frame.shadowHeight = settings.groundHeight;
  if (settings.strength <= 0.f) return;
  for (size_t i = 0; i < count; ++i) {
    const VisibleRenderer& v = visible[i];
    const Renderer& r = *v.renderer;
    if (r.kind() != RendererKind::Mesh || !r.castShadows) continue;
    if (r.sharedMaterial && r.sharedMaterial->transparent()) continue;
    // Flat things (the ground, decals) and things below the ground cast nothing.
    if (v.bounds.size().y < 0.05f) continue;
    const float height = v.bounds.min.y - settings.groundHeight;
    // A mesh sunk up to 0.25 below the ground still casts; max(height, 0) below then gives it full
    // strength.
    if (height < -0.25f) continue;
    const float fade =
        settings.fadeHeight > 0.f ? std::max(height, 0.f) / settings.fadeHeight : 0.f;
    // With strength 0.5 and fadeHeight 4, a mesh 1 above the ground gets 0.5 * (1 - 0.25) = 0.375.
    // A fadeHeight of 0 or less turns fading off.
    const float alpha = settings.strength * std::clamp(1.f - fade, 0.f, 1.f);
    if (alpha <= 0.01f) continue;
    const Vec3 ext = static_cast<const MeshRenderer&>(r).mesh->bounds().extents();
    ShadowBlob blob;
    blob.center = {v.bounds.center().x, v.bounds.center().z};
    // The model's x and z columns carry turn and scale, so the blob follows the mesh's heading,
    // unlike the world box. Dropping y flattens them onto the ground: a half-size of 1 at scale 2
    // gives an axis 2 long.
    blob.axisA = Vec2(v.model[0].x, v.model[0].z) * ext.x;
    blob.axisB = Vec2(v.model[2].x, v.model[2].z) * ext.z;
    blob.alpha = alpha;
    frame.shadows.push_back(blob);
  }
}

}  // namespace pursuit
