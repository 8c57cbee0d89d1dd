/*
 * Feeds mixed audio to an SDL output queue from the thread that calls Pump. Open starts SDL's
 * audio subsystem, attaches the device to the AudioSystem and fills the queue before unpausing;
 * each later Pump asks how much is left and mixes the shortfall into buffer_. Close undoes this,
 * and a device_ of 0 marks the closed state, in which Pump and Close do nothing.
 */
#include "engine/platform/sdl_audio.h"

#include <SDL.h>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"

namespace pursuit {
namespace {
constexpr uint32_t kBytesPerFrame = sizeof(float) * AudioSystem::kChannels;
}

bool SdlAudioDevice::Open(AudioSystem& system) {
  Close();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log::Platform("audio: no audio device ({}); the game runs silent", SDL_GetError());
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = AudioSystem::kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = AudioSystem::kChannels;
  want.samples = 1024;
  want.callback = nullptr;  // queued from the main thread instead
  SDL_AudioSpec have{};
  const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (id == 0) {
    log::Platform("audio: cannot open the audio device ({}); the game runs silent",
                  SDL_GetError());
    // Balances the init above; Close would not do it, since device_ is still 0.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  device_ = id;
  system_ = &system;
  queueFailed_ = false;
  // Sized for an empty queue, the largest amount Pump mixes at once, so it never has to grow.
  buffer_.assign(static_cast<size_t>(kTargetFrames) * AudioSystem::kChannels, 0.f);
  system.SetDeviceAttached(true);
  log::Dev("audio: {} output open", SDL_GetCurrentAudioDriver());
  Pump();  // something queued before the device starts pulling
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

uint32_t SdlAudioDevice::queuedFrames() const {
  return device_ ? SDL_GetQueuedAudioSize(device_) / kBytesPerFrame : 0;
}

void SdlAudioDevice::Pump() {
  if (!device_) return;
  const uint32_t queued = queuedFrames();
  if (queued >= kLowWaterFrames) return;
  // With 1000 frames left this mixes 2528; the early return above keeps the unsigned subtraction
  // from wrapping.
  const uint32_t frames = kTargetFrames - queued;
  system_->Mix(buffer_.data(), static_cast<int>(frames));
  if (SDL_QueueAudio(device_, buffer_.data(), frames * kBytesPerFrame) != 0 && !queueFailed_) {
    // Said once: a device that refuses samples would otherwise fill the log.
    queueFailed_ = true;
    log::Platform("audio: queueing samples failed ({})", SDL_GetError());
  }
}

void SdlAudioDevice::Close() {
  if (!device_) return;
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  if (system_) system_->SetDeviceAttached(false);
  system_ = nullptr;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace pursuit
