#pragma once
// One item to collect in a warp zone's arena: the arena car driving through it
// counts it for the arena and takes it away.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace pursuit {

class WarpZoneCtrl;

class WarpZoneItem : public Cloneable<WarpZoneItem> {
 public:
  ObjectRef player;          // the arena car
  Ref<WarpZoneCtrl> master;  // its arena

  void OnTriggerEnter(Collider& other) override;
  void RemapRefs(RefRemap& remap) override;
};

}  // namespace pursuit
