#pragma once
// The real backends of the windowed game: the GL renderer (the window's
// context must be current) and the audio device, which is paused while the
// window is in the background.
#include <memory>

namespace pursuit {
class AudioSystem;
class RenderBackend;
namespace app {

std::unique_ptr<RenderBackend> MakeWindowRenderBackend();

class WindowAudio {
 public:
  WindowAudio();
  ~WindowAudio();
  // Opens the sound device for `audio`; without one the game runs silent.
  void Open(AudioSystem& audio);
  // Keeps the device fed; once per frame.
  void Pump();
  // Silence while the window is in the background, sound again on return.
  void SetFocused(bool focused);
  void Close();

 private:
  struct Device;
  std::unique_ptr<Device> device_;
};

}  // namespace app
}  // namespace pursuit
