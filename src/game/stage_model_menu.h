#pragma once
// Objects of the stage menu's preview that show only while the stage panel is
// open on the menu canvas (the frame around the stage's starter tile): hidden in
// the title and car menus and during a run.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace pursuit {

class CanvasMenu;

class StageModelMenu : public Cloneable<StageModelMenu> {
 public:
  Ref<CanvasMenu> canvasMenu;
  ObjectRef stagesMenu;  // the stage panel of that canvas
  std::vector<ObjectRef> stageModels;

  // Whether the models should show now.
  bool wanted() const;
  void Update() override;
  void RemapRefs(RefRemap& remap) override;
};

}  // namespace pursuit
