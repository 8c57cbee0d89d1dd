#pragma once
// The stage panel's record, stars and trophy count of the selected stage, all
// hidden while the stage is locked; and the total star count beside it.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/color.h"

namespace pursuit {

class Image;
class Text;

class StageMenuStars : public Cloneable<StageMenuStars> {
 public:
  std::vector<Ref<Image>> myStars;
  Ref<Text> myText;      // the stage's record time
  Ref<Text> trophyText;  // "TROPHIES: found/available"
  int prev = 999;        // the stage drawn last; 999 redraws
  Color activeCol{1.f, 0.92156863f, 0.015686275f, 1.f};
  Color inactiveCol{0.f, 0.f, 0.f, 1.f};

  // Draws the selected stage's record and stars.
  void Redraw();

  void Start() override;
  void Update() override;
  void RemapRefs(RefRemap& remap) override;
};

class TotalStarCount : public Cloneable<TotalStarCount> {
 public:
  Ref<Text> myText;
  Ref<Image> starIcon;
  Color activeCol{1.f, 0.7f, 0.f, 1.f};
  Color inactiveCol{0.05f, 0.05f, 0.05f, 0.7f};

  void Update() override;
  void RemapRefs(RefRemap& remap) override;
};

// The stage panel's lock overlay, and the stars the selected stage needs.
class StageLock : public Cloneable<StageLock> {
 public:
  ObjectRef panel;
  void Update() override;
  void RemapRefs(RefRemap& remap) override { remap(panel); }
};

class StageLockText : public Cloneable<StageLockText> {
 public:
  Ref<Text> myText;
  void Update() override;
  void RemapRefs(RefRemap& remap) override { remap(myText); }
};

}  // namespace pursuit
