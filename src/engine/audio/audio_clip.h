#pragma once
// A clip is a finished piece of sound: float PCM at the engine's one sample rate,
// one channel (most effects) or two interleaved (music). Clips are made once at
// start-up and shared by every source that plays them, so they are immutable.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace pursuit {

class AudioClip;
using ClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
 public:
  static constexpr int kSampleRate = 44100;

  // `samples` holds frames × channels values, interleaved for stereo. Channel
  // counts other than 1 and 2, or a sample count that is not whole frames, are
  // refused with a platform-log line and give null.
  static ClipPtr Create(std::string name, int channels, std::vector<float> samples);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int frequency() const { return kSampleRate; }
  size_t frames() const { return frames_; }
  // Seconds.
  float length() const { return static_cast<float>(frames_) / kSampleRate; }
  const std::vector<float>& samples() const { return samples_; }
  // One channel of one frame; a mono clip answers the same for both channels.
  float Sample(size_t frame, int channel) const {
    return samples_[frame * channels_ + (channels_ == 2 ? channel : 0)];
  }

  AudioClip(std::string name, int channels, std::vector<float> samples);

 private:
  std::string name_;
  int channels_;
  size_t frames_;
  std::vector<float> samples_;
};

}  // namespace pursuit
