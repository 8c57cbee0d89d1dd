#include "game/stage_library.h"

#include "audio/sound_manager.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/store/prefs.h"
#include "progress/general_manager.h"
#include "progress/pref_keys.h"
#include "world/pool_manager.h"

namespace pursuit {

StageLibrary* StageLibrary::Instance() {
  World* w = World::current();
  return w ? w->Instance<StageLibrary>() : nullptr;
}

void StageLibrary::Awake() {
  if (!world().ClaimInstance(this)) {
    log::Dev("Removing extra stage library");
    world().Destroy(&gameObject());
  }
}

void StageLibrary::RemapRefs(RefRemap& remap) {
  remap(blackFrame);
  remap(stageCamera);
}

void StageLibrary::ConfirmIndex() {
  const int n = static_cast<int>(stages.size());
  if (index >= n) index = 0;
  if (index < 0) index = n > 0 ? n - 1 : 0;
}

int StageLibrary::shownIndex() const {
  const GeneralManager* general = GeneralManager::Instance();
  return general && general->currentStage ? shownIndex_ : -1;
}

bool StageLibrary::ShowSelected() {
  index = Prefs::GetInt(pref::kStageIndex, 0);
  ConfirmIndex();
  if (shownIndex() == index) return true;
  GeneralManager* general = GeneralManager::Instance();
  if (general) {
    // A stored index out of range reads as the stage shown, and is stored so.
    if (general->getCurrentStageIndex() != index) general->setCurrentStageIndex(index);
    general->ResetStageMesh();
  }
  Lay();
  return shownIndex() == index;
}

void StageLibrary::Start() {
  index = Prefs::GetInt(pref::kStageIndex, 0);
  ConfirmIndex();
  // The scene has usually laid this stage already: no need to build it twice.
  if (shownIndex() == index) return;
  busy = true;
  Switch();
}

void StageLibrary::Browse(int dir) {
  if (busy) return;
  busy = true;
  index += dir;
  ConfirmIndex();
  if (SoundManager* sound = SoundManager::Instance()) sound->MenuClick();
  Switch();
}

void StageLibrary::SelectLast() {
  if (busy) return;
  busy = true;
  index = static_cast<int>(stages.size()) - 1;
  if (GeneralManager* general = GeneralManager::Instance()) general->setCurrentStageIndex(index);
  ConfirmIndex();
  Switch();
}

void StageLibrary::Switch() {
  if (PoolManager* pools = PoolManager::Instance()) pools->Reset();
  // A switch still lifting its overlay is overtaken: this one lifts it at its end.
  if (sequence_.valid()) StopRoutine(sequence_);
  sequence_ = StartRoutine(ShowSequence());
}

Routine StageLibrary::ShowSequence() {
  SetActive(blackFrame, true);
  co_await NextFrame{};
  if (GeneralManager* general = GeneralManager::Instance()) {
    general->ResetStageMesh();
    general->setCurrentStageIndex(index);
  }
  shownIndex_ = -1;
  // The old stage is swept at the end of this frame; the new one is laid on the
  // next, so that its ground manager and tile pooler are the only ones and no
  // old tile gives back its grid place to the new pooler.
  co_await NextFrame{};
  Lay();
  busy = false;
  co_await NextFrame{};
  SetActive(blackFrame, false);
  co_await NextFrame{};
  sequence_ = {};
}

void StageLibrary::Lay() {
  GeneralManager* general = GeneralManager::Instance();
  GameObject* stage = makeStage ? makeStage(world(), index) : nullptr;
  if (!stage) {
    log::Dev("Stage {} could not be laid", index);
    return;
  }
  if (general) general->SetStageMesh(*stage);
  shownIndex_ = index;
  if (Camera* cam = stageCamera.get(); cam && index < static_cast<int>(stages.size())) {
    cam->backgroundColor = stages[static_cast<size_t>(index)].background;
  }
  if (stageShown) stageShown(index);
}

}  // namespace pursuit
