#pragma once
// The laser powerup: an object riding on the car that leaves a red line along
// the way the car drove and, under it, a trail of kill zones that wreck the
// pursuers that cross it. Three parts start together: the tail pieces (2.4 s),
// the line (3.2 s) and the beam that collapses at the end (3.6 s). The grid
// powerup's look (GridTexture) is here too.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/texture.h"

namespace pursuit {

class LineRenderer;
class Renderer;

// Drops `count` tail pieces, one every `freq` seconds, where its object is,
// then destroys its object. The pieces are made when it wakes, so dropping
// them in the chase makes nothing new; each piece ends by its own timer.
class LaserTail : public Cloneable<LaserTail> {
 public:
  ObjectRef tailPiece;
  int count = 80;
  float freq = 0.03f;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void RemapRefs(RefRemap& remap) override;

  int dropped() const { return dropped_; }

 private:
  std::vector<ObjectRef> pieces_;
  int dropped_ = 0;
  double next_ = 0.0;
};

// Draws the line from where the car was when the laser fired through the
// points its object passed, one every `freq` seconds, `count` times; then
// destroys its object.
class LaserTailLine : public Cloneable<LaserTailLine> {
 public:
  Ref<LineRenderer> line;
  int count = 80;
  float freq = 0.04f;
  Vec3 startPos{0.f};
  std::vector<Vec3> paikat;

  void Awake() override;
  void Update() override;
  void RemapRefs(RefRemap& remap) override;

 private:
  void Redraw();
  int index = 0;
  double next_ = 0.0;
};

// 3.6 s after it starts the beam collapses along its length to `minScale`.
class LaserScaler : public Cloneable<LaserScaler> {
 public:
  static constexpr float kCollapseAfter = 3.6f;
  Vec3 minScale{1.f, 1.f, 0.01f};
  Vec3 cacheScale{1.f};
  bool begin = false;

  void Awake() override;
  void Update() override;

 private:
  double beginAt_ = 0.0;
};

// The grid's tiles flicker: each gets a random texture, and every
// `updateRate` seconds the next tile in a shuffled order gets a new one, at
// full size or as a half-size quarter.
class GridTexture : public Cloneable<GridTexture> {
 public:
  std::vector<Ref<Renderer>> rendit;
  std::vector<TexturePtr> textures;
  float updateRate = 0.2f;

  void OnEnable() override;
  void Update() override;
  void RemapRefs(RefRemap& remap) override;

 private:
  void NewTexture(Renderer& r);
  double nextUpdate = 0.0;
  size_t index = 0;
};

}  // namespace pursuit
