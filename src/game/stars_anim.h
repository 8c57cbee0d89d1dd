#pragma once
// A row of stars that fills up one by one and starts over: every `animSpeed`
// seconds one more star lights up, and after the last the sweep restarts.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/color.h"
#include "engine/ui/image.h"

namespace pursuit {

class StarsAnim : public Cloneable<StarsAnim> {
 public:
  std::vector<Ref<Image>> stars;
  float animSpeed = 0.25f;
  Color myColor = kWhite;

  void Awake() override;
  int index() const { return index_; }

  void RemapRefs(RefRemap& remap) override { remap(stars); }

 private:
  void Step();
  void Paint(int lit);
  int index_ = -1;
};

}  // namespace pursuit
