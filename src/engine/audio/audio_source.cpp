/*
 * Manages the voices of one source; the audio system produces the sound from them while the source
 * is registered. Playing only sets up voice state, and one paused flag holds the main voice and
 * the one-shots together.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace pursuit {

void AudioSource::Play() {
  state_.paused = false;
  state_.main.Start(clip, 1.f);
}

void AudioSource::Stop() {
  state_.paused = false;
  state_.main.Stop();
  for (Voice& v : state_.oneShots) v.Stop();
}

void AudioSource::Pause() {
  // Pausing a silent source sets nothing, so a one-shot started later is not held back.
  if (isPlaying()) state_.paused = true;
}

void AudioSource::UnPause() { state_.paused = false; }

// This leaves the paused flag alone: a one-shot started on a paused source waits for UnPause or
// Play.
void AudioSource::PlayOneShot(ClipPtr oneShot, float volumeScale) {
  if (!oneShot || oneShot->frames() == 0) return;
  Voice* slot = nullptr;
  double oldest = -1.0;
  for (Voice& v : state_.oneShots) {
    if (!v.active) {
      slot = &v;
      break;
    }
    // Progress is a fraction of the clip, not seconds: 0.5 s into a 1 s clip gives way before 2 s
    // into a 10 s clip. Starting from -1 lets a voice at position 0 qualify too, so a slot is
    // found.
    const double played = v.position / static_cast<double>(v.clip->frames());
    if (played > oldest) {
      oldest = played;
      slot = &v;
    }
  }
  slot->Start(std::move(oneShot), std::isfinite(volumeScale) ? std::max(volumeScale, 0.f) : 0.f);
}

void AudioSource::ReplaceClip(const ClipPtr& from, const ClipPtr& to) {
  if (!from) return;
  if (clip == from) clip = to;
  Voice& main = state_.main;
  // One-shots already playing the old clip are left to carry on with it.
  if (main.active && main.clip == from) main.Start(to, main.volumeScale);
}

bool AudioSource::isPlaying() const {
  if (state_.paused) return false;
  if (state_.main.active) return true;
  return std::any_of(state_.oneShots.begin(), state_.oneShots.end(),
                     [](const Voice& v) { return v.active; });
}

float AudioSource::time() const {
  if (!state_.main.active) return 0.f;
  return static_cast<float>(state_.main.position / AudioClip::kSampleRate);
}

void AudioSource::SetTime(float seconds) {
  if (!state_.main.clip || !std::isfinite(seconds)) return;
  const double last = static_cast<double>(state_.main.clip->frames());
  // The last frame is the limit: a clip of 100 frames allows positions 0 to 99, and an empty one
  // gives 0.
  state_.main.position = std::clamp(static_cast<double>(seconds) * AudioClip::kSampleRate, 0.0,
                                    std::max(last - 1.0, 0.0));
}

double AudioSource::PlaybackStep(float timeScale) const {
  float p = std::isfinite(pitch) ? std::clamp(pitch, 0.f, 3.f) : 0.f;
  // Pitch 2 at time scale 0.5 gives a step of 1. The scale is applied after the clamp, so it can
  // take the step beyond 3.
  if (pitchFollowsTimeScale) p *= timeScale;
  return p;
}

void AudioSource::OnEnable() {
  state_.system = world().system<AudioSystem>();
  if (state_.system) state_.system->Register(*this);
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  // An inactive object is silent; activating it again starts over (playOnAwake).
  Stop();
  if (state_.system) state_.system->Unregister(*this);
  state_.system = nullptr;
}

}  // namespace pursuit
