/*
 * Streams a UI draw list into one vertex and one index buffer, then walks its batches in order. A
 * pending draw grows while batches join up and is flushed when one does not, so the painting order
 * of the list is kept. Textures come from the cache, stamped with the current frame. Init must
 * succeed before Draw, and both need a current GL context.
 */
#include "engine/render/gl/gl_ui_pass.h"

#include "engine/render/gl/gl_shaders.h"

namespace pursuit::gl {

UiPass::~UiPass() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (ebo_) glDeleteBuffers(1, &ebo_);
}

bool UiPass::Init() {
  // A failed build returns before any GL objects are made, so the ids stay 0 and the destructor
  // skips them.
  if (!program_.Build("ui", shaders::kUiVertex, shaders::kUiFragment)) return false;
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ebo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // The vertex array remembers this index buffer binding, so it must be bound first. Draw relies
  // on that and binds just the vertex array before filling the indices.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                        reinterpret_cast<const void*>(offsetof(UiVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                        reinterpret_cast<const void*>(offsetof(UiVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex),
                        reinterpret_cast<const void*>(offsetof(UiVertex, rgba)));
  return true;
}

int UiPass::Draw(const UiDrawList& list, int width, int height, TextureCache& textures,
                 uint64_t frame) {
  if (list.batches.empty() || list.vertices.empty()) return 0;
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so the target's coverage is kept: 0.5 over an opaque 1 gives 0.5 + 1
  // x 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  program_.Use();
  glUniform2f(program_.Uniform("uScreen"), static_cast<float>(width), static_cast<float>(height));
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(UiVertex)),
               list.vertices.data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * 4),
               list.indices.data(), GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  const uint32_t vertexCount = static_cast<uint32_t>(list.vertices.size());
  int draws = 0;
  // Batches that follow on in the index list with the same image and clip (text
  // runs in one panel) go out as one draw.
  struct Pending {
    GLuint tex = 0;
    int clipX = 0, clipY = 0, clipW = 0, clipH = 0;
    uint32_t first = 0, count = 0;
  } pending;
  auto flush = [&] {
    if (pending.count == 0) return;
    glBindTexture(GL_TEXTURE_2D, pending.tex);
    if (pending.clipW > 0) {
      // GL counts scissor rows from the bottom; an empty clip shows nothing.
      const int h = pending.clipH > 0 ? pending.clipH : 0;
      glEnable(GL_SCISSOR_TEST);
      // In a window 720 high, a clip at y 100 with height 50 starts at row 720 - 150 = 570.
      glScissor(pending.clipX, height - (pending.clipY + h), pending.clipW, h);
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(pending.count), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<size_t>(pending.first) * 4));
    ++draws;
    pending.count = 0;
  };
  for (const UiBatch& b : list.batches) {
    // A batch past the end of the lists, or with an index past the vertices, is a
    // fault in the list; drawing it would read outside the buffers.
    if (b.indexCount == 0 || b.firstIndex > list.indices.size() ||
        b.indexCount > list.indices.size() - b.firstIndex) {
      continue;
    }
    bool bad = false;
    for (uint32_t i = b.firstIndex; i < b.firstIndex + b.indexCount && !bad; ++i) {
      bad = list.indices[i] >= vertexCount;
    }
    if (bad) continue;
    GLuint tex = textures.white();
    // Image numbers start at 1. Number 0, one past the list or a null entry leaves the plain white
    // texture.
    if (b.image > 0 && b.image <= list.images.size() && list.images[b.image - 1]) {
      tex = textures.Get(*list.images[b.image - 1], frame);
    }
    // A clip width of 0 or less means no clip, so two such batches match whatever their other clip
    // values are.
    const bool noClip = b.clipW <= 0 && pending.clipW <= 0;
    const bool sameClip = noClip || (b.clipX == pending.clipX && b.clipY == pending.clipY &&
                                     b.clipW == pending.clipW && b.clipH == pending.clipH);
    // With indices 0 to 5 pending, a batch starting at 6 joins in. If the batch at 6 was skipped
    // as bad, the next one at 12 does not follow on and starts a new draw.
    if (pending.count > 0 && tex == pending.tex && sameClip &&
        b.firstIndex == pending.first + pending.count) {
      pending.count += b.indexCount;
      continue;
    }
    flush();
    pending = {tex, b.clipX, b.clipY, b.clipW, b.clipH, b.firstIndex, b.indexCount};
  }
  flush();
  // Left on, the last clip would also cut later clears and draws.
  glDisable(GL_SCISSOR_TEST);
  return draws;
}

}  // namespace pursuit::gl
