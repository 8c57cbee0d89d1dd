#include "app/window_backends.h"

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/platform/sdl_audio.h"
#include "engine/render/gl/gl_backend.h"
#include "engine/render/render_backend.h"

namespace pursuit::app {

std::unique_ptr<RenderBackend> MakeWindowRenderBackend() {
  // Null when the context will not do (it logs why); the game then runs undrawn.
  return CreateGlBackend();
}

struct WindowAudio::Device {
  SdlAudioDevice device;
  bool focused = true;
};

WindowAudio::WindowAudio() = default;
WindowAudio::~WindowAudio() { Close(); }

void WindowAudio::Open(AudioSystem& audio) {
  device_ = std::make_unique<Device>();
  device_->device.Open(audio);
}

void WindowAudio::Pump() {
  // In the background the device is left to run dry: it falls silent, and since
  // the device paces the mixer, every sound waits where it was until we return.
  if (device_ && device_->focused) device_->device.Pump();
}

void WindowAudio::SetFocused(bool focused) {
  if (!device_) return;
  device_->focused = focused;
  log::Dev("window focus {}: sound {}", focused ? "regained" : "lost",
           focused ? "resumed" : "paused");
}

void WindowAudio::Close() {
  if (device_) device_->device.Close();
  device_.reset();
}

}  // namespace pursuit::app
