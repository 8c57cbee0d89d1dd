#pragma once
// The post pass. With bloom, the scene is drawn into an offscreen target, a
// bright-pass and blur at quarter size make the bloom, and one full-screen pass
// adds the bloom and the vignette on the way to the window. A vignette alone
// needs no copy of the scene: it is blended straight over the window.
#include <epoxy/gl.h>

#include "engine/render/gl/gl_program.h"
#include "engine/render/render_frame.h"

namespace pursuit::gl {

class PostPass {
 public:
  PostPass() = default;
  PostPass(const PostPass&) = delete;
  PostPass& operator=(const PostPass&) = delete;
  ~PostPass();

  bool Init();
  static bool NeedsScene(const FramePost& post) {
    return post.enabled && post.bloom.enabled && post.bloom.intensity > 0.f;
  }
  // Binds the offscreen scene target, (re)made at this size.
  void BeginScene(int width, int height);
  // Draws the result into `target` (0 = the window).
  void Finish(const FramePost& post, GLuint target);
  // The vignette blended over whatever framebuffer is bound.
  void DrawVignette(const VignetteSettings& v, int width, int height);
  int passes() const { return passes_; }

 private:
  struct Target {
    GLuint fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0;
  };
  static void Make(Target& t, int width, int height, bool withDepth);
  static void Free(Target& t);
  void DrawFullscreen();
  static void SetVignette(const Program& p, const VignetteSettings& v, float aspect);

  Program bright_, blur_, composite_, vignette_;
  GLuint vao_ = 0;
  Target scene_, bloomA_, bloomB_;
  int passes_ = 0;
};

}  // namespace pursuit::gl
