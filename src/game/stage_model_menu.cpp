/*
 * Each frame, matches the active state of a list of objects to one condition: the menu canvas and
 * its stage panel are both active in the hierarchy.
 */
#include "game/stage_model_menu.h"

#include "engine/core/game_object.h"
#include "game/canvas_menu.h"

namespace pursuit {

bool StageModelMenu::wanted() const {
  const CanvasMenu* canvas = canvasMenu.get();
  const GameObject* panel = stagesMenu.get();
  // A missing canvas or panel counts as closed, so the models hide.
  return canvas && panel && canvas->gameObject().activeInHierarchy() && panel->activeInHierarchy();
}

void StageModelMenu::Update() {
  const bool on = wanted();
  for (const ObjectRef& r : stageModels) {
    if (GameObject* go = r.get(); go && go->activeSelf() != on) go->SetActive(on);
  }
}

void StageModelMenu::RemapRefs(RefRemap& remap) {
  remap(canvasMenu);
  remap(stagesMenu);
  for (ObjectRef& r : stageModels) remap(r);
}

}  // namespace pursuit
