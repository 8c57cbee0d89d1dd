/*
 * Checks raw samples before they become a shared, immutable clip. The constructor divides by the
 * channel count unchecked, so clips should be made through Create.
 */
#include "engine/audio/audio_clip.h"

#include "engine/core/log.h"

namespace pursuit {

AudioClip::AudioClip(std::string name, int channels, std::vector<float> samples)
    : name_(std::move(name)),
      channels_(channels),
      frames_(samples.size() / static_cast<size_t>(channels)),
      samples_(std::move(samples)) {}

ClipPtr AudioClip::Create(std::string name, int channels, std::vector<float> samples) {
  if (channels != 1 && channels != 2) {
    log::Platform("audio clip \"{}\": {} channels; only mono and stereo play", name, channels);
    return nullptr;
  }
  // The channel check above rules out a modulo by zero. Seven samples in stereo leave one over and
  // are refused.
  if (samples.size() % static_cast<size_t>(channels) != 0) {
    log::Platform("audio clip \"{}\": {} samples do not make whole stereo frames", name,
                  samples.size());
    return nullptr;
  }
  return std::make_shared<const AudioClip>(std::move(name), channels, std::move(samples));
}

}  // namespace pursuit
