/*
 * Draws one RenderFrame with OpenGL. Render streams the frame's instance matrices, dynamic
 * geometry and shadow blobs into shared buffers once, then DrawPass walks the lists of one camera
 * after another and draws from those buffers. With bloom on, the passes land in the post pass's
 * offscreen target and are composited to the window; otherwise they go straight to the window, and
 * the UI is drawn last on top. The mesh and texture caches are stamped with the frame number so
 * that a periodic sweep can tell which copies have gone stale.
 */
#include "engine/render/gl/gl_backend.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/gl/gl_mesh_cache.h"
#include "engine/render/gl/gl_post.h"
#include "engine/render/gl/gl_program.h"
#include "engine/render/gl/gl_shaders.h"
#include "engine/render/gl/gl_texture_cache.h"
#include "engine/render/gl/gl_ui_pass.h"

namespace pursuit {
namespace {

// Three floats, four colour bytes and two floats: 12 + 4 + 8 = 24, so the struct has no padding
// between the attributes set up in Init.
static_assert(sizeof(DynamicVertex) == 24);
// The shader reads a matrix as four vec4 columns, 4 * 16 bytes, and an instance's byte offset is
// its index times this size.
static_assert(sizeof(Mat4) == 64);

// Uniform locations of the mesh program.
struct MeshUniforms {
  // A uniform the linker dropped has location -1, which glUniform calls silently ignore.
  GLint viewProj, color, uvTransform, toLight, lightColor, ambient, unlit, hasTex, emission;
};

class GlBackend final : public RenderBackend {
 public:
  bool Init();
  ~GlBackend() override;

  // Only stores the size; the offscreen target is remade by the next Render that needs it. The
  // floor of 1 keeps the targets non-empty and the aspect ratio free of a division by zero when a
  // window reports 0.
  void Resize(int width, int height) override {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
  }
  void Render(const RenderFrame& frame) override;
  bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;
  const RenderStats& stats() const override { return stats_; }

 private:
  void DrawPass(const RenderFrame& frame, const CameraPass& pass);
  void DrawShadows(const RenderFrame& frame, const Mat4& viewProj);
  void SetMaterial(const Material& m);
  void SetBlend(BlendMode mode);
  template <typename T>
  static void Stream(GLuint buffer, GLenum target, const std::vector<T>& data);

  int width_ = 1, height_ = 1;
  uint64_t frameNumber_ = 0;
  // Set at the end of Render; until then ReadPixels has no picture to return.
  bool rendered_ = false;
  gl::Program mesh_, shadow_;
  MeshUniforms mu_{};
  GLint shadowViewProj_ = -1, shadowHeight_ = -1;
  gl::MeshCache meshes_;
  gl::TextureCache textures_;
  gl::PostPass post_;
  gl::UiPass ui_;
  // Holds the model matrices of the whole frame. Cached mesh VAOs keep pointing at this buffer
  // name, so it must live as long as they are drawn; Stream replaces its store but not its name.
  GLuint instanceVbo_ = 0;
  GLuint dynVao_ = 0, dynVbo_ = 0, dynEbo_ = 0;
  GLuint blobVao_ = 0, blobCornerVbo_ = 0, blobVbo_ = 0;
  RenderStats stats_;
};

// Builds the programs first and stops at the first that fails, then looks up locations and records
// the two fixed vertex layouts. Returns false on any failure and leaves the cleanup to the
// destructor.
bool GlBackend::Init() {
  if (!mesh_.Build("mesh", gl::shaders::kMeshVertex, gl::shaders::kMeshFragment) ||
      !shadow_.Build("shadow", gl::shaders::kShadowVertex, gl::shaders::kShadowFragment) ||
      !post_.Init() || !ui_.Init()) {
    return false;
  }
  mu_ = {mesh_.Uniform("uViewProj"), mesh_.Uniform("uColor"),      mesh_.Uniform("uUvTransform"),
         mesh_.Uniform("uToLight"),  mesh_.Uniform("uLightColor"), mesh_.Uniform("uAmbient"),
         mesh_.Uniform("uUnlit"),    mesh_.Uniform("uHasTex"),     mesh_.Uniform("uEmission")};
  shadowViewProj_ = shadow_.Uniform("uViewProj");
  shadowHeight_ = shadow_.Uniform("uHeight");
  glGenBuffers(1, &instanceVbo_);

  // Lines, trails and particles: position, colour and uv; the normal and the
  // instance matrix come from constant attribute values (identity).
  glGenVertexArrays(1, &dynVao_);
  glGenBuffers(1, &dynVbo_);
  glGenBuffers(1, &dynEbo_);
  // The VAO records the element buffer bound while it is current, so it has to be bound before
  // dynEbo_.
  glBindVertexArray(dynVao_);
  glBindBuffer(GL_ARRAY_BUFFER, dynVbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, dynEbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(DynamicVertex),
                        reinterpret_cast<const void*>(offsetof(DynamicVertex, position)));
  glEnableVertexAttribArray(2);
  // GL_TRUE maps the colour bytes 0..255 to 0..1 for the shader.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(DynamicVertex),
                        reinterpret_cast<const void*>(offsetof(DynamicVertex, rgba)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(DynamicVertex),
                        reinterpret_cast<const void*>(offsetof(DynamicVertex, uv)));

  // Shadow blobs: a unit quad, one instance per blob.
  const float corners[8] = {-1.f, -1.f, -1.f, 1.f, 1.f, 1.f, 1.f, -1.f};
  glGenVertexArrays(1, &blobVao_);
  glGenBuffers(1, &blobCornerVbo_);
  glGenBuffers(1, &blobVbo_);
  glBindVertexArray(blobVao_);
  glBindBuffer(GL_ARRAY_BUFFER, blobCornerVbo_);
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 8, nullptr);
  glBindBuffer(GL_ARRAY_BUFFER, blobVbo_);
  // Seven floats: attribute 1 takes the first four, attribute 2 the last three.
  static_assert(sizeof(ShadowBlob) == 28);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ShadowBlob), nullptr);
  // Advances once per blob, while the corner attribute advances per vertex.
  glVertexAttribDivisor(1, 1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, sizeof(ShadowBlob),
                        reinterpret_cast<const void*>(offsetof(ShadowBlob, axisB)));
  glVertexAttribDivisor(2, 1);
  glBindVertexArray(0);
  return glGetError() == GL_NO_ERROR;
}

// Deleting the name 0 does nothing in GL, so this also works after an Init that failed before the
// buffers were made.
GlBackend::~GlBackend() {
  glDeleteBuffers(1, &instanceVbo_);
  glDeleteVertexArrays(1, &dynVao_);
  glDeleteBuffers(1, &dynVbo_);
  glDeleteBuffers(1, &dynEbo_);
  glDeleteVertexArrays(1, &blobVao_);
  glDeleteBuffers(1, &blobCornerVbo_);
  glDeleteBuffers(1, &blobVbo_);
}

// Replaces the whole store of `buffer` and leaves it bound to `target`. For an element buffer the
// caller must bind the owning VAO first, because the binding is recorded in whichever VAO is
// current.
template <typename T>
void GlBackend::Stream(GLuint buffer, GLenum target, const std::vector<T>& data) {
  glBindBuffer(target, buffer);
  // A fresh store each frame: the driver need not wait for last frame's draws.
  glBufferData(target, static_cast<GLsizeiptr>(data.size() * sizeof(T)), data.data(),
               GL_STREAM_DRAW);
}

// Switches blending and depth writes together: blended surfaces are tested against depth but do
// not write it, so they cannot hide what is drawn after them.
void GlBackend::SetBlend(BlendMode mode) {
  if (mode == BlendMode::Opaque) {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    return;
  }
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  if (mode == BlendMode::Additive) {
    // Adds colour scaled by alpha and keeps the target's alpha: 0.5 at alpha 0.4 over 0.3 gives
    // 0.5 * 0.4 + 0.3 = 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
  } else {
    // Alpha accumulates as coverage: 0.5 over 0.5 gives 0.5 + 0.5 * (1 - 0.5) = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }
}

// Needs mesh_ in use and texture unit 0 active, since both the uniforms and the texture go to
// whatever is current. Without a texture the white one is bound and uHasTex makes the shader skip
// sampling.
void GlBackend::SetMaterial(const Material& m) {
  glUniform4f(mu_.color, m.color.r, m.color.g, m.color.b, m.color.a);
  glUniform4f(mu_.uvTransform, m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x,
              m.mainTextureOffset.y);
  glUniform3f(mu_.emission, m.emissionColor.r, m.emissionColor.g, m.emissionColor.b);
  glUniform1i(mu_.unlit, m.unlit ? 1 : 0);
  glUniform1i(mu_.hasTex, m.mainTexture ? 1 : 0);
  glBindTexture(GL_TEXTURE_2D,
                m.mainTexture ? textures_.Get(*m.mainTexture, frameNumber_) : textures_.white());
}

void GlBackend::Render(const RenderFrame& frame) {
  ++frameNumber_;
  stats_ = CountFrame(frame);
  const bool post = gl::PostPass::NeedsScene(frame.post);
  if (post) {
    post_.BeginScene(width_, height_);
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width_, height_);
  }
  // glClear obeys the scissor box and the write masks, so state left by earlier drawing is reset
  // before any clear.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  // A first camera with a solid colour clears the target itself; in the other cases, no camera
  // included, old contents would show through.
  if (frame.passes.empty() || frame.passes[0].clear != CameraClear::SolidColor) {
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  // Everything the passes read, uploaded once.
  Stream(instanceVbo_, GL_ARRAY_BUFFER, frame.instances);
  if (!frame.dynamicVertices.empty()) {
    // Without this the index stream would be recorded in another VAO and replace that one's index
    // buffer.
    glBindVertexArray(dynVao_);
    Stream(dynVbo_, GL_ARRAY_BUFFER, frame.dynamicVertices);
    Stream(dynEbo_, GL_ELEMENT_ARRAY_BUFFER, frame.dynamicIndices);
  }
  if (!frame.shadows.empty()) Stream(blobVbo_, GL_ARRAY_BUFFER, frame.shadows);

  glActiveTexture(GL_TEXTURE0);
  for (const CameraPass& pass : frame.passes) DrawPass(frame, pass);
  glBindVertexArray(0);

  if (post) {
    post_.Finish(frame.post, 0);
  } else if (frame.post.enabled) {
    // Post without bloom: the scene is already in the window, which is still bound.
    post_.DrawVignette(frame.post.vignette, width_, height_);
  }
  if (frame.ui) {
    // The UI pass merges and skips batches: count the draws it really made.
    const int made = ui_.Draw(*frame.ui, width_, height_, textures_, frameNumber_);
    // Swaps the UI count from CountFrame for the real one: 40 calls with 10 counted for the UI and
    // 7 made become 40 + 7 - 10 = 37.
    stats_.drawCalls += made - stats_.uiDraws;
    stats_.uiDraws = made;
  }
  // Let go of meshes and textures nobody has drawn for a while (every few seconds).
  if (frameNumber_ % 120 == 0) {
    // With sweeps 120 frames apart and a limit of 300, a mesh last drawn in frame 100 survives the
    // sweep at 360 (age 260) and goes at 480 (age 380).
    meshes_.Sweep(frameNumber_);
    textures_.Sweep(frameNumber_);
  }
  rendered_ = true;
  if (GLenum err = glGetError(); err != GL_NO_ERROR) {
    // Static, so the limit of five log lines holds for the whole process and a lasting error does
    // not flood the log.
    static int reported = 0;
    if (reported++ < 5) log::Platform("GL error 0x{:x} in a frame", err);
  }
}

// Draws one camera in the order opaque, shadows, transparent. It ends with opaque blend state, so
// the next pass can clear and write depth.
void GlBackend::DrawPass(const RenderFrame& frame, const CameraPass& pass) {
  if (pass.clear == CameraClear::SolidColor) {
    glClearColor(pass.clearColor.r, pass.clearColor.g, pass.clearColor.b, 1.f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (pass.clear == CameraClear::DepthOnly) {
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  const Mat4 viewProj = pass.projection * pass.view;
  const FrameLight& light = frame.light;
  // The light's direction is the way it travels, while the shader wants the way towards it. A zero
  // direction cannot be normalized.
  const Vec3 toLight = -glm::normalize(light.direction);
  const Color lc = light.color * light.intensity;

  mesh_.Use();
  glUniformMatrix4fv(mu_.viewProj, 1, GL_FALSE, &viewProj[0][0]);
  glUniform3f(mu_.toLight, toLight.x, toLight.y, toLight.z);
  glUniform3f(mu_.lightColor, lc.r, lc.g, lc.b);
  glUniform3f(mu_.ambient, light.ambient.r, light.ambient.g, light.ambient.b);

  // Opaque: depth tested and written, back faces culled (front faces wind
  // clockwise on screen, see camera_math.h).
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  SetBlend(BlendMode::Opaque);
  // Expects the material to be set already. MeshCache::Get leaves the mesh's VAO bound, which the
  // calls after it rely on.
  auto drawMesh = [&](const MeshBatch& b) {
    const gl::GpuMesh* gpu = meshes_.Get(*b.mesh, instanceVbo_, frameNumber_);
    if (!gpu || gpu->indexCount == 0) return;
    // An upload inside Get leaves the mesh's own vertex buffer bound, and the attribute pointers
    // capture whichever array buffer is bound.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // GL 3.3 draws have no base instance, so the batch's start is chosen by moving the instance
    // pointers.
    gl::SetInstanceOffset(b.firstInstance);
    glDrawElementsInstanced(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(b.instanceCount));
  };
  for (uint32_t i = 0; i < pass.opaqueCount; ++i) {
    const MeshBatch& b = frame.batches[pass.firstOpaque + i];
    SetMaterial(*b.material);
    drawMesh(b);
  }

  // After the opaque meshes, so their depth hides covered blobs, and before the transparent items,
  // which blend over them.
  if (!frame.shadows.empty()) DrawShadows(frame, viewProj);

  if (pass.transparentCount == 0) return;
  // DrawShadows may have switched programs. The per-pass uniforms set above are kept in mesh_ and
  // need no second upload.
  mesh_.Use();
  // The items come sorted back to front, so they are drawn in list order with full state set per
  // item, not grouped by material.
  for (uint32_t i = 0; i < pass.transparentCount; ++i) {
    const TransparentItem& t = frame.transparent[pass.firstTransparent + i];
    if (t.kind == TransparentKind::Mesh) {
      const MeshBatch& b = frame.batches[t.index];
      SetBlend(b.material->blend);
      glEnable(GL_CULL_FACE);
      SetMaterial(*b.material);
      drawMesh(b);
      continue;
    }
    const DynamicRange& r = frame.dynamicRanges[t.index];
    SetBlend(r.material->blend);
    glDisable(GL_CULL_FACE);  // ribbons and particles are seen from both sides
    SetMaterial(*r.material);
    // Must follow SetMaterial, which writes uUnlit from the material; these vertices carry no
    // normal to light.
    glUniform1i(mu_.unlit, 1);
    // This VAO has no arrays enabled at locations 1 and 4..7, so the constant values below feed
    // those inputs.
    glBindVertexArray(dynVao_);
    // Identity instance matrix for world-space geometry.
    glVertexAttrib4f(4, 1.f, 0.f, 0.f, 0.f);
    glVertexAttrib4f(5, 0.f, 1.f, 0.f, 0.f);
    glVertexAttrib4f(6, 0.f, 0.f, 1.f, 0.f);
    glVertexAttrib4f(7, 0.f, 0.f, 0.f, 1.f);
    glVertexAttrib3f(1, 0.f, 1.f, 0.f);
    // The offset is in bytes, 4 per index: firstIndex 300 starts at byte 1200. No base vertex is
    // given, so indices count from the start of the frame's whole vertex list.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(r.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<size_t>(r.firstIndex) * 4));
  }
  SetBlend(BlendMode::Opaque);
}

// Draws the frame's blobs in one instanced call, flat at shadowHeight. Relies on the depth test
// DrawPass enabled, and leaves culling off, which the transparent loop sets again per item.
void GlBackend::DrawShadows(const RenderFrame& frame, const Mat4& viewProj) {
  shadow_.Use();
  glUniformMatrix4fv(shadowViewProj_, 1, GL_FALSE, &viewProj[0][0]);
  glUniform1f(shadowHeight_, frame.shadowHeight);
  glDisable(GL_CULL_FACE);
  SetBlend(BlendMode::Transparent);
  glBindVertexArray(blobVao_);
  glDrawArraysInstanced(GL_TRIANGLE_FAN, 0, 4, static_cast<GLsizei>(frame.shadows.size()));
  SetBlend(BlendMode::Opaque);
}

// Reads the window's framebuffer into tightly packed RGBA rows. Width and height are filled in
// even when it returns false.
bool GlBackend::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
  width = width_;
  height = height_;
  if (!rendered_) return false;
  const size_t row = static_cast<size_t>(width_) * 4;
  rgba.resize(row * static_cast<size_t>(height_));
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // GL reads bottom row first; screenshots want the top row first.
  std::vector<uint8_t> tmp(row);
  // Swaps rows from the outside in. With 5 rows, 0 and 4 then 1 and 3 trade places and row 2
  // stays.
  for (int y = 0; y < height_ / 2; ++y) {
    uint8_t* a = rgba.data() + static_cast<size_t>(y) * row;
    uint8_t* b = rgba.data() + static_cast<size_t>(height_ - 1 - y) * row;
    std::copy(a, a + row, tmp.data());
    std::copy(b, b + row, a);
    std::copy(tmp.data(), tmp.data() + row, b);
  }
  return glGetError() == GL_NO_ERROR;
}

}  // namespace

// Checks the context before creating any GL object, and returns null after logging the reason when
// it is unsuitable or Init fails.
std::unique_ptr<RenderBackend> CreateGlBackend() {
  // epoxy gives the version as major * 10 + minor, so 3.3 is 33; the log line splits it again by /
  // 10 and % 10.
  if (!epoxy_is_desktop_gl() || epoxy_gl_version() < 33) {
    log::Platform("GL: need desktop OpenGL 3.3, the context offers {}.{}{}",
                  epoxy_gl_version() / 10, epoxy_gl_version() % 10,
                  epoxy_is_desktop_gl() ? "" : " ES");
    return nullptr;
  }
  auto backend = std::make_unique<GlBackend>();
  if (!backend->Init()) {
    log::Platform("GL: the renderer could not set up its programs and buffers");
    return nullptr;
  }
  log::Dev("GL renderer on {} ({})", reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
           reinterpret_cast<const char*>(glGetString(GL_VERSION)));
  return backend;
}

}  // namespace pursuit
