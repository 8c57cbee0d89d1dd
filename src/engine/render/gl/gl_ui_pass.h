#pragma once
// Draws a UiDrawList over the finished image: window pixels, alpha blending,
// scissor clips; neighbouring batches with the same image and clip share a draw.
#include <epoxy/gl.h>

#include "engine/render/gl/gl_program.h"
#include "engine/render/gl/gl_texture_cache.h"
#include "engine/render/ui_draw_list.h"

namespace pursuit::gl {

class UiPass {
 public:
  UiPass() = default;
  UiPass(const UiPass&) = delete;
  UiPass& operator=(const UiPass&) = delete;
  ~UiPass();

  bool Init();
  // Returns the number of draws made; batches that point outside the list are skipped.
  int Draw(const UiDrawList& list, int width, int height, TextureCache& textures, uint64_t frame);

 private:
  Program program_;
  GLuint vao_ = 0, vbo_ = 0, ebo_ = 0;
};

}  // namespace pursuit::gl
