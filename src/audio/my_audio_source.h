#pragma once
// For objects that make a sound when they appear (a pickup popping up, an effect
// going off). By default the clip goes through the sound manager's effects
// channel, so it obeys the effects volume and cuts off the previous effect; an
// object may play its own emitter instead, or leave the moment to its own code.
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace pursuit {

class AudioSource;

class MyAudioSource : public Cloneable<MyAudioSource> {
 public:
  ClipPtr audioClip;
  Ref<AudioSource> myAudio;  // the object's own emitter; empty: the one on this object
  bool manualUse = false;    // nothing plays by itself
  bool ignoreSoundManager = false;

  void Awake() override;
  void OnEnable() override;
  void RemapRefs(RefRemap& remap) override;
};

}  // namespace pursuit
