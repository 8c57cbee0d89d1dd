/*
 * Runs the full-screen effects between the scene and the window. BeginScene redirects drawing into
 * an offscreen target; Finish then derives the bloom from it at quarter size and composites scene,
 * bloom and vignette into the given framebuffer. DrawVignette is the shorter path that blends over
 * the bound framebuffer and needs no BeginScene. Targets are made on first use and remade when
 * their size changes.
 */
#include "engine/render/gl/gl_post.h"

#include <algorithm>

#include "engine/render/gl/gl_shaders.h"

namespace pursuit::gl {

PostPass::~PostPass() {
  Free(scene_);
  Free(bloomA_);
  Free(bloomB_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool PostPass::Init() {
  // The full-screen triangle has no vertex attributes, but a core profile still refuses to draw
  // without a VAO bound.
  glGenVertexArrays(1, &vao_);
  if (!bright_.Build("bloom bright", shaders::kFullscreenVertex, shaders::kBrightFragment) ||
      !blur_.Build("bloom blur", shaders::kFullscreenVertex, shaders::kBlurFragment) ||
      !composite_.Build("post composite", shaders::kFullscreenVertex,
                        shaders::kCompositeFragment) ||
      !vignette_.Build("vignette", shaders::kFullscreenVertex, shaders::kVignetteFragment)) {
    return false;
  }
  // Build has pointed uTex at unit 0; the second sampler needs unit 1, and glUniform writes to the
  // program in use.
  composite_.Use();
  glUniform1i(composite_.Uniform("uBloom"), 1);
  return true;
}

// Keeps a target whose size already fits. The framebuffer is left bound only when it was made
// anew, so callers bind it themselves afterwards.
void PostPass::Make(Target& t, int width, int height, bool withDepth) {
  if (t.fbo && t.width == width && t.height == height) return;
  Free(t);
  t.width = width;
  t.height = height;
  glGenTextures(1, &t.color);
  glBindTexture(GL_TEXTURE_2D, t.color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // There are no mipmaps, so the default mipmapped filter would leave the texture incomplete. The
  // blur also relies on linear filtering between texels.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Stops the blur from pulling in colour from the opposite edge.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenFramebuffers(1, &t.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
  if (withDepth) {
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
  }
}

// Resetting to zeros makes a second Free harmless and tells Make that the target must be built.
void PostPass::Free(Target& t) {
  if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
  if (t.color) glDeleteTextures(1, &t.color);
  if (t.depth) glDeleteRenderbuffers(1, &t.depth);
  t = {};
}

void PostPass::BeginScene(int width, int height) {
  Make(scene_, width, height, true);
  glBindFramebuffer(GL_FRAMEBUFFER, scene_.fbo);
  glViewport(0, 0, width, height);
}

void PostPass::DrawFullscreen() {
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++passes_;
}

// Needs the scene drawn since BeginScene. The bloom goes scene to bloomA_ (bright parts), bloomA_
// to bloomB_ (blur across), and bloomB_ back to bloomA_ (blur down), because a texture must not be
// read while it is being drawn into.
void PostPass::Finish(const FramePost& post, GLuint target) {
  passes_ = 0;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glActiveTexture(GL_TEXTURE0);
  const bool bloom = post.bloom.enabled && post.bloom.intensity > 0.f;
  if (bloom) {
    // A 1920x1080 scene gives 480x270; the floor of 1 keeps tiny windows valid.
    const int w = std::max(scene_.width / 4, 1), h = std::max(scene_.height / 4, 1);
    Make(bloomA_, w, h, false);
    Make(bloomB_, w, h, false);
    glViewport(0, 0, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, bloomA_.fbo);
    bright_.Use();
    // One pixel of the full-size source, not of the quarter-size target.
    glUniform2f(bright_.Uniform("uTexel"), 1.f / static_cast<float>(scene_.width),
                1.f / static_cast<float>(scene_.height));
    // Stays below 1 because the shader divides by 1 - threshold.
    glUniform1f(bright_.Uniform("uThreshold"), std::clamp(post.bloom.threshold, 0.f, 0.999f));
    glBindTexture(GL_TEXTURE_2D, scene_.color);
    DrawFullscreen();
    blur_.Use();
    glBindFramebuffer(GL_FRAMEBUFFER, bloomB_.fbo);
    glUniform2f(blur_.Uniform("uStep"), 1.f / static_cast<float>(w), 0.f);
    glBindTexture(GL_TEXTURE_2D, bloomA_.color);
    DrawFullscreen();
    glBindFramebuffer(GL_FRAMEBUFFER, bloomA_.fbo);
    glUniform2f(blur_.Uniform("uStep"), 0.f, 1.f / static_cast<float>(h));
    glBindTexture(GL_TEXTURE_2D, bloomB_.color);
    DrawFullscreen();
  }
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glViewport(0, 0, scene_.width, scene_.height);
  composite_.Use();
  glActiveTexture(GL_TEXTURE1);
  // Without bloom the scene only fills unit 1; intensity 0 makes the shader skip that sampler.
  glBindTexture(GL_TEXTURE_2D, bloom ? bloomA_.color : scene_.color);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, scene_.color);
  glUniform1f(composite_.Uniform("uBloomIntensity"), bloom ? post.bloom.intensity : 0.f);
  SetVignette(composite_, post.vignette,
              static_cast<float>(scene_.width) / static_cast<float>(scene_.height));
  DrawFullscreen();
}

// `p` must be in use. A disabled vignette becomes intensity 0, which the composite shader tests
// for.
void PostPass::SetVignette(const Program& p, const VignetteSettings& v, float aspect) {
  glUniform4f(p.Uniform("uVignetteColor"), v.color.r, v.color.g, v.color.b, v.color.a);
  glUniform1f(p.Uniform("uVignetteIntensity"), v.enabled ? std::clamp(v.intensity, 0.f, 1.f) : 0.f);
  glUniform1f(p.Uniform("uVignetteSmoothness"), std::clamp(v.smoothness, 0.f, 1.f));
  glUniform1f(p.Uniform("uAspect"), aspect);
}

void PostPass::DrawVignette(const VignetteSettings& v, int width, int height) {
  passes_ = 0;
  if (!v.enabled || v.intensity <= 0.f) return;
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_BLEND);
  // Blends the colour but keeps the target's alpha as it was.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  vignette_.Use();
  SetVignette(vignette_, v, static_cast<float>(width) / static_cast<float>(height));
  DrawFullscreen();
  glDisable(GL_BLEND);
}

}  // namespace pursuit::gl
