#pragma once
// One frame as the backends see it: per camera, the instanced mesh batches, the
// transparent items in back-to-front order, world-space geometry of lines, trails
// and particles, shadow blobs, the light, the post effect and the UI. Built by the
// render system, read by a backend; all arrays are reused from frame to frame.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/post_effect.h"
#include "engine/render/ui_draw_list.h"

namespace pursuit {

// `instanceCount` copies of a mesh with one material; the model matrices are
// RenderFrame::instances[firstInstance ...].
struct MeshBatch {
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;
  uint32_t firstInstance = 0;
  uint32_t instanceCount = 0;
};

struct DynamicVertex {
  Vec3 position{0.f};
  uint32_t rgba = 0xffffffffu;  // bytes R, G, B, A
  Vec2 uv{0.f};
};

// Triangles of RenderFrame::dynamicIndices drawn with one material.
struct DynamicRange {
  const Material* material = nullptr;
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
};

enum class TransparentKind : uint8_t { Mesh, Dynamic };

struct TransparentItem {
  TransparentKind kind = TransparentKind::Mesh;
  uint32_t index = 0;  // into batches (Mesh) or dynamicRanges (Dynamic)
  float depth = 0.f;   // distance along the view; drawn far to near
};

struct CameraPass {
  Mat4 view{1.f};
  Mat4 projection{1.f};
  Vec3 position{0.f};
  CameraClear clear = CameraClear::SolidColor;
  Color clearColor = kBlack;
  uint32_t firstOpaque = 0, opaqueCount = 0;            // into batches
  uint32_t firstTransparent = 0, transparentCount = 0;  // into transparent
};

// A soft dark patch on the ground: centre and two half-axes on the xz plane.
struct ShadowBlob {
  Vec2 center{0.f};
  Vec2 axisA{0.f};
  Vec2 axisB{0.f};
  float alpha = 0.f;
};

struct FrameLight {
  Vec3 direction{0.f, -1.f, 0.f};
  Color color = kWhite;
  float intensity = 1.f;
  Color ambient{0.45f, 0.45f, 0.5f, 1.f};
};

struct FramePost {
  bool enabled = false;
  VignetteSettings vignette;
  BloomSettings bloom;
};

struct RenderFrame {
  int width = Camera::kDefaultWidth;
  int height = Camera::kDefaultHeight;
  std::vector<CameraPass> passes;
  std::vector<MeshBatch> batches;
  std::vector<Mat4> instances;
  std::vector<TransparentItem> transparent;
  std::vector<DynamicVertex> dynamicVertices;
  std::vector<uint32_t> dynamicIndices;
  std::vector<DynamicRange> dynamicRanges;
  std::vector<ShadowBlob> shadows;  // drawn in every pass after the opaque meshes
  float shadowHeight = 0.02f;       // the ground plane the blobs lie on
  FrameLight light;
  FramePost post;
  const UiDrawList* ui = nullptr;

  // Room for a busy frame (`renderers` seen, `dynamicVertices` of particles,
  // trails and lines), so a chase's first pile-up does not grow the lists.
  void Reserve(size_t renderers, size_t dynamicVertices) {
    passes.reserve(4);
    batches.reserve(renderers / 4);
    instances.reserve(renderers);
    transparent.reserve(renderers / 4);
    this->dynamicVertices.reserve(dynamicVertices);
    dynamicIndices.reserve(dynamicVertices * 3 / 2);
    dynamicRanges.reserve(renderers / 4);
    shadows.reserve(renderers / 4);
  }

  void Clear() {
    passes.clear();
    batches.clear();
    instances.clear();
    transparent.clear();
    dynamicVertices.clear();
    dynamicIndices.clear();
    dynamicRanges.clear();
    shadows.clear();
    post = {};
    ui = nullptr;
  }
};

}  // namespace pursuit
