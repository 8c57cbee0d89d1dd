/*
 * Mixes the registered sources into stereo frames and paces that work itself when no device does.
 * Sources and listeners are held as raw pointers, so each must unregister before it is destroyed.
 * Mix advances the voices, and so must be called once for each stretch of output: by the attached
 * device, or else by OnLateFrame.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/soft_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace pursuit {

AudioSystem::AudioSystem(World& world) : world_(world) {
  // Room for the longest frame the clock allows, so frames never allocate.
  const auto most = static_cast<size_t>(std::ceil(Time::kMaxFrameDelta * kSampleRate)) + 1;
  // The extra frame leaves room for the fraction carried over in pendingFrames_.
  scratch_.resize(most * kChannels);
  sources_.reserve(256);
  listeners_.reserve(4);
}

void AudioSystem::SetListenerVolume(float v) {
  // NaN needs its own test because std::clamp would let it through.
  listenerVolume_ = std::isnan(v) ? 0.f : std::clamp(v, 0.f, 1.f);
}

void AudioSystem::Register(AudioSource& source) {
  // A source listed twice would be mixed twice in each pass, moving its voices on too fast.
  if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end())
    sources_.push_back(&source);
}

void AudioSystem::Unregister(AudioSource& source) {
  std::erase(sources_, &source);
}

void AudioSystem::Register(AudioListener& listener) {
  // Erasing first moves a listener that registers again to the end, where Mix looks for the one
  // that hears.
  std::erase(listeners_, &listener);
  listeners_.push_back(&listener);
}

void AudioSystem::Unregister(AudioListener& listener) { std::erase(listeners_, &listener); }

float AudioSystem::SourceGain(const AudioSource& source, const Vec3* ears) const {
  if (source.mute) return 0.f;
  float gain = std::isfinite(source.volume) ? std::clamp(source.volume, 0.f, 1.f) : 0.f;
  if (!source.ignoreListenerVolume) gain *= listenerVolume_;
  const float blend =
      std::isfinite(source.spatialBlend) ? std::clamp(source.spatialBlend, 0.f, 1.f) : 0.f;
  // Without a listener a positioned sound is heard as if at the listener.
  if (blend > 0.f && ears) {
    const float d = glm::length(source.transform().position() - *ears);
    const float fade =
        DistanceGain(source.rolloffMode, d, source.minDistance, source.maxDistance);
    // Only the blended share fades: blend 0.5 with fade 0.2 leaves 0.5 + 0.1 = 0.6 of the gain.
    gain *= 1.f - blend + blend * fade;
  }
  return gain;
}

void AudioSystem::Mix(float* out, int frames) {
  if (frames <= 0) return;
  std::fill(out, out + static_cast<size_t>(frames) * kChannels, 0.f);
  Vec3 ears{};
  const Vec3* earsPtr = nullptr;
  if (!listeners_.empty()) {
    ears = listeners_.back()->transform().position();
    earsPtr = &ears;
  }
  const float timeScale = world_.time().timeScale();
  for (AudioSource* source : sources_) {
    if (!source->isPlaying()) continue;  // stopped or paused
    if (paused_ && !source->ignoreListenerPause) continue;
    const float gain = SourceGain(*source, earsPtr);
    const double step = source->PlaybackStep(timeScale);
    MixVoice(source->mainVoice(), step, source->loop, gain, out, frames);
    for (Voice& v : source->oneShots()) {
      // One-shots never loop, even on a looping source, but share its step and gain.
      if (v.active) MixVoice(v, step, false, gain * v.volumeScale, out, frames);
    }
  }
  const size_t n = static_cast<size_t>(frames) * kChannels;
  // Limiting comes after the summing, since voices that fit the range singly can exceed it
  // together.
  for (size_t i = 0; i < n; ++i) out[i] = SoftClip(out[i]);
  framesMixed_ += static_cast<uint64_t>(frames);
}

void AudioSystem::OnLateFrame() {
  // Returning before the time is added keeps the device's playing time from being mixed again
  // after it detaches.
  if (deviceAttached_) return;
  // Whole frames only; the fraction waits for the next frame so none are lost.
  pendingFrames_ += static_cast<double>(world_.time().unscaledDeltaTime()) * kSampleRate;
  const int maxFrames = static_cast<int>(scratch_.size() / kChannels);
  // A delta of 1/64 s is 689.0625 frames: 689 are mixed and 0.0625 is carried over. Frames beyond
  // the buffer's size also stay pending.
  const int frames = std::min(static_cast<int>(pendingFrames_), maxFrames);
  pendingFrames_ -= frames;
  if (frames <= 0) return;
  Mix(scratch_.data(), frames);
  if (capturing_)
    capture_.insert(capture_.end(), scratch_.begin(), scratch_.begin() + frames * kChannels);
}

}  // namespace pursuit
