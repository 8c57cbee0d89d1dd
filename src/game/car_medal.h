#pragma once
// The medal of the selected car's best time, beside its name in the car menu;
// hidden for a locked car or one without a medal yet. It follows the end of
// the name as the name's length changes.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"

namespace pursuit {

class Text;

class CarMedal : public Cloneable<CarMedal> {
 public:
  Ref<Text> target;               // the car name
  std::vector<UiSprite> sprites;  // by medal level; 1 .. 5 are used
  int charSize = 42;
  float padding_x = 0.f, padding_y = 0.f;
  Ref<Image> image;  // empty: the one on this object

  // Shows the selected car's medal, or hides the icon.
  void Refresh();
  int shownMedal() const { return shown_; }
  // How far right of the name's position the icon sits, for a name of `length`
  // characters drawn at `fontSize`.
  static int OffsetFor(int length, float fontSize);

  void Start() override;
  void Update() override;
  void RemapRefs(RefRemap& remap) override;

 private:
  int shown_ = -1;
};

}  // namespace pursuit
