/*
 * Works out the frame from game time alone and keeps no counter, so copies with the same settings
 * stay in step.
 */
#include "components/swap_textures.h"

#include <cmath>

#include "engine/core/world.h"

namespace pursuit {

int SwapTextures::FrameAt(double t) const {
  if (frames.empty()) return -1;
  const auto n = static_cast<long long>(frames.size());
  const auto step = static_cast<long long>(std::floor(t * framesPerSecond));
  // The second modulo keeps a negative step in range: with 4 frames, -1 % 4 is -1, which becomes
  // 3.
  return static_cast<int>(((step % n) + n) % n);
}

void SwapTextures::Update() {
  Renderer* r = rendi.get();
  const int f = FrameAt(world().time().time());
  if (!r || f < 0) return;
  const TexturePtr& tex = frames[static_cast<size_t>(f)];
  if (r->material().mainTexture != tex) r->material().mainTexture = tex;
}

}  // namespace pursuit
