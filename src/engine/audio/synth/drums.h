#pragma once
// Drum hits made from a swept sine (kick), noise and a short tone (snare, clap)
// and high-passed noise (hi-hats), each with its own die-away. Each adds into a
// mono buffer at a frame offset, clipped to the buffer.
#include <cstddef>
#include <cstdint>

#include "engine/audio/synth/signal.h"

namespace pursuit::synth {

enum class Drum { Kick, Snare, HiHat, OpenHat, Clap, Tom };

// `seed` picks the noise, so the same hit sounds the same every time it is made.
void AddDrum(Drum drum, Samples& out, size_t at, float velocity, uint64_t seed);
// Seconds a hit rings before it is inaudible.
float DrumLength(Drum drum);

}  // namespace pursuit::synth
