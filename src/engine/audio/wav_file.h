#pragma once
// Writes a clip as a 16-bit PCM WAV file, for listening to generated sounds
// outside the game and measuring them with ordinary audio tools.
#include <string>

#include "engine/audio/audio_clip.h"

namespace pursuit {

// False (with a platform-log line) when the file cannot be written.
bool WriteWav(const AudioClip& clip, const std::string& path);

}  // namespace pursuit
