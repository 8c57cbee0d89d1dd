#pragma once
// Shows an options button's setting by how solid it looks: the video-effects
// button is solid when they are on and faint when off; a sound button grows
// more solid with its volume step. Only the alpha of the graphic changes, so the
// button keeps its colour.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"

namespace pursuit {

class ButtonAlpha : public Cloneable<ButtonAlpha> {
 public:
  static constexpr float kFaint = 0.2f;

  bool vfx = false;      // the video-effects button
  bool sfx = false;      // a sound button for the effects; otherwise for the music
  Ref<Graphic> graphic;  // empty: the graphic on this object

  // The alpha the setting asks for now; negative when there is nothing to show
  // it by (a sound button without a sound manager).
  float TargetAlpha() const;

  void Awake() override;
  void Update() override;
  void RemapRefs(RefRemap& remap) override;
};

}  // namespace pursuit
