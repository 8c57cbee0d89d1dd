#pragma once
// The stage menu's stage switch. The stage arrows browse through the stages; each
// step shows the next stage in the scene itself (ground, tiles, the starter's
// showroom piece), so the player sees the stage the run will be driven on. A
// switch takes several frames behind a black overlay: the old stage goes
// (every tile copy with it), the index is stored, the new stage is laid and the
// overlay lifts. While a switch runs, further arrows are ignored.
//
// The library sits on the object "STAGE_LIBRARY", which the start of a run
// removes: from then on the stage laid last is the stage of the run.
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/color.h"

namespace pursuit {

class Camera;
class World;

class StageLibrary : public Cloneable<StageLibrary> {
 public:
  static StageLibrary* Instance();

  // What the library knows of each stage, by stage index.
  struct StageModel {
    Color background;  // the camera's clear colour around the tiles
  };

  ObjectRef blackFrame;  // a full-screen black overlay; also holds off taps
  std::vector<StageModel> stages;
  Ref<Camera> stageCamera;
  // Lays the stage of an index at the origin and answers its root (the scene
  // content's stage builder); null when it cannot be built.
  std::function<GameObject*(World&, int)> makeStage;
  // Whatever else of the run follows the stage (its pursuers, its rules).
  std::function<void(int)> stageShown;
  int index = 0;
  bool busy = false;

  // The stage arrows: dir is +1 or -1.
  void Browse(int dir);
  // The last stage (the what's-new view shows it).
  void SelectLast();
  // An index past the last stage becomes 0, a negative one the last.
  void ConfirmIndex();
  // Lays the stored stage at once, for the scene's load (nothing to hide yet).
  // Answers whether a stage is shown.
  bool ShowSelected();
  // The stage index shown now; -1 while none is.
  int shownIndex() const;

  void Awake() override;
  void Start() override;
  void RemapRefs(RefRemap& remap) override;

 private:
  Routine ShowSequence();
  void Switch();  // busy, pools reset, the sequence
  void Lay();
  RoutineId sequence_;
  int shownIndex_ = -1;
};

}  // namespace pursuit
