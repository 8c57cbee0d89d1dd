/*
 * Passes the global volume and pause to the current world's audio system and signs listeners in
 * and out. The static calls look the system up each time, while an enabled listener keeps the
 * pointer it registered with.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_system.h"
#include "engine/core/world.h"

namespace pursuit {
namespace {
AudioSystem* CurrentSystem() {
  World* w = World::current();
  return w ? w->system<AudioSystem>() : nullptr;
}
}  // namespace

float AudioListener::volume() {
  AudioSystem* s = CurrentSystem();
  return s ? s->listenerVolume() : 1.f;
}

void AudioListener::SetVolume(float v) {
  if (AudioSystem* s = CurrentSystem()) s->SetListenerVolume(v);
}

bool AudioListener::pause() {
  AudioSystem* s = CurrentSystem();
  return s && s->paused();
}

void AudioListener::SetPause(bool on) {
  if (AudioSystem* s = CurrentSystem()) s->SetPaused(on);
}

void AudioListener::OnEnable() {
  registration_.system = world().system<AudioSystem>();
  if (registration_.system) registration_.system->Register(*this);
}

void AudioListener::OnDisable() {
  // Using the stored pointer signs out of the same system that was signed in to.
  if (registration_.system) registration_.system->Unregister(*this);
  registration_.system = nullptr;
}

}  // namespace pursuit
