/*
 * Collects quads as vertices, indices and batches in a list owned by the caller. Begin must run
 * first, as it sets the list that the other calls write to.
 */
#include "engine/ui/ui_draw_writer.h"

#include "engine/ui/font.h"

namespace pursuit {

void UiDrawWriter::Begin(UiDrawList& list, const Font& font) {
  list_ = &list;
  list.Clear();
  list.images.push_back(&font.atlas());
  whiteUv_ = font.whiteUv();
}

uint32_t UiDrawWriter::ImageFor(const UiImage* image) {
  // Image numbers are list positions plus one, so 1 is the atlas that Begin pushed first.
  if (!image) return 1;
  auto& images = list_->images;
  for (size_t i = 0; i < images.size(); ++i) {
    if (images[i] == image) return static_cast<uint32_t>(i + 1);
  }
  images.push_back(image);
  return static_cast<uint32_t>(images.size());
}

void UiDrawWriter::Quad(const Affine2& toScreen, Vec2 topLeft, Vec2 bottomRight, Vec2 uvTopLeft,
                        Vec2 uvBottomRight, uint32_t rgba, uint32_t image) {
  auto& batches = list_->batches;
  const auto first = static_cast<uint32_t>(list_->indices.size());
  // Only the last batch can grow, which keeps the drawing order: images A, B, A make three
  // batches.
  if (batches.empty() || batches.back().image != image) {
    UiBatch batch;
    batch.image = image;
    batch.firstIndex = first;
    batches.push_back(batch);
  }
  const auto base = static_cast<uint32_t>(list_->vertices.size());
  auto& v = list_->vertices;
  v.push_back({toScreen.Apply(topLeft), uvTopLeft, rgba});
  v.push_back({toScreen.Apply({bottomRight.x, topLeft.y}), {uvBottomRight.x, uvTopLeft.y}, rgba});
  v.push_back({toScreen.Apply(bottomRight), uvBottomRight, rgba});
  v.push_back({toScreen.Apply({topLeft.x, bottomRight.y}), {uvTopLeft.x, uvBottomRight.y}, rgba});
  // Corners run top left, top right, bottom right, bottom left; the two triangles share the
  // diagonal from 0 to 2.
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) list_->indices.push_back(base + i);
  batches.back().indexCount += 6;
}

}  // namespace pursuit
