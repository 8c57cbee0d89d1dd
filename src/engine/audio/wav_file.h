#pragma once
// WAV files in and out. Written clips are 16-bit PCM, for listening to generated
// sounds outside the game and measuring them with ordinary audio tools. Read
// clips are the few recorded sounds the game ships (the announcer's voice):
// integer PCM of 8 or 16 bits or 32-bit float, mono or stereo, at any common
// rate, resampled to the engine's one rate on the way in.
#include <cstdint>
#include <span>
#include <string>

#include "engine/audio/audio_clip.h"

namespace pursuit {

// False (with a platform-log line) when the file cannot be written.
bool WriteWav(const AudioClip& clip, const std::string& path);

// Largest file ReadWav opens and longest sound DecodeWav makes; anything bigger
// is not one of ours.
inline constexpr uintmax_t kMaxWavFileBytes = 64u << 20;
inline constexpr double kMaxWavSeconds = 600.0;

// The clip in `bytes`, named `name`, or null with the reason in `error` when the
// bytes are not a complete WAV of a kind listed above. Never reads outside `bytes`.
ClipPtr DecodeWav(std::span<const uint8_t> bytes, std::string name, std::string& error);

// The file's clip, named after the file without its folder and extension, or null
// with one platform-log line saying which file and why.
ClipPtr ReadWav(const std::string& path);

}  // namespace pursuit
