// The stage shown in the scene: the stage menu lays a new one and takes the old
// one away through its tile pooler, which destroys every tile copy with it.
#include "engine/core/world.h"
#include "progress/general_manager.h"
#include "world/stage_pooler.h"

namespace pursuit {

void GeneralManager::SetStageMesh(GameObject& stage) {
  stage.transform.SetPositionAndRotation(Vec3{0.f}, Quat{1.f, 0.f, 0.f, 0.f});
  currentStage = &stage;
}

void GeneralManager::ResetStageMesh() {
  GameObject* stage = currentStage.get();
  currentStage = nullptr;
  if (!stage) return;
  if (StagePooler* pooler = stage->GetComponent<StagePooler>()) {
    pooler->DestroyStage();
  } else {
    world().Destroy(stage);
  }
}

}  // namespace pursuit
