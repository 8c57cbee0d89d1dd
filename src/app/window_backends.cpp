#include "app/window_backends.h"

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/render/render_backend.h"

namespace pursuit::app {

std::unique_ptr<RenderBackend> MakeWindowRenderBackend() {
  log::Platform("the GL renderer is not part of this build: drawing nothing");
  return nullptr;
}

struct WindowAudio::Device {
  AudioSystem* audio = nullptr;
};

WindowAudio::WindowAudio() = default;
WindowAudio::~WindowAudio() { Close(); }

void WindowAudio::Open(AudioSystem& audio) {
  device_ = std::make_unique<Device>();
  device_->audio = &audio;
}

void WindowAudio::Pump() {}

void WindowAudio::SetFocused(bool focused) {
  if (device_ && device_->audio) log::Dev("window {} focus", focused ? "regained" : "lost");
}

void WindowAudio::Close() { device_.reset(); }

}  // namespace pursuit::app
