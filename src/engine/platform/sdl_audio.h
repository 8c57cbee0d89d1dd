#pragma once
// The sound card, through SDL2, without an audio callback: SDL's audio thread
// never touches the game. Each frame the main loop calls Pump(), which tops the
// device's queue up with freshly mixed frames whenever it has run low, keeping
// roughly 50 to 80 ms queued: enough to ride out a slow frame, little enough that
// a crash sounds when it is seen. Without a usable device the game goes on
// silent, and the audio system keeps mixing into its null output so that sounds
// still start and end on time.
#include <cstdint>
#include <vector>

namespace pursuit {

class AudioSystem;

class SdlAudioDevice {
 public:
  // Below this many queued frames Pump mixes more, up to the target.
  static constexpr uint32_t kLowWaterFrames = 2205;  // 50 ms
  static constexpr uint32_t kTargetFrames = 3528;    // 80 ms

  SdlAudioDevice() = default;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;
  ~SdlAudioDevice() { Close(); }

  // Opens the default output (stereo float at 44.1 kHz; SDL converts if the card
  // wants otherwise) and takes over the system's pacing. False, with a
  // platform-log line, when there is no audio device; nothing is left open then.
  // Close the device before the world that owns `system` goes.
  bool Open(AudioSystem& system);
  // Once per frame on the main thread.
  void Pump();
  // Stops sound and hands pacing back to the null output. Safe to call twice.
  void Close();

  bool isOpen() const { return device_ != 0; }
  uint32_t queuedFrames() const;

 private:
  AudioSystem* system_ = nullptr;
  uint32_t device_ = 0;
  bool queueFailed_ = false;
  std::vector<float> buffer_;
};

}  // namespace pursuit
