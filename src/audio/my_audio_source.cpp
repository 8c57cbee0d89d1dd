/*
 * On each enable, sends the clip to the sound manager or plays the source found in Awake; with no
 * manager, clip or source, it stays silent.
 */
#include "audio/my_audio_source.h"

#include "audio/sound_manager.h"
#include "engine/audio/audio_source.h"

namespace pursuit {

void MyAudioSource::Awake() {
  if (!myAudio) myAudio = GetComponent<AudioSource>();
}

void MyAudioSource::OnEnable() {
  if (manualUse) return;
  if (!ignoreSoundManager) {
    SoundManager* sound = SoundManager::Instance();
    if (sound && audioClip) sound->PlaySfx(audioClip);
  } else if (AudioSource* own = myAudio.get()) {
    own->Play();
  }
}

void MyAudioSource::RemapRefs(RefRemap& remap) { remap(myAudio); }

}  // namespace pursuit
