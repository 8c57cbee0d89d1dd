#pragma once
// Small pieces shared by the sound-effect builders.
#include <cstdint>

#include "engine/audio/synth/signal.h"

namespace pursuit::synth {

// Gentle saturation: tanh(drive x) / tanh(drive), so full scale stays full scale.
void Saturate(Samples& s, float drive);
// `frames` values of white noise that repeat with that period (for loops).
Samples PeriodicNoise(size_t frames, uint64_t seed);
// A loop built from two periods of a periodic sound: filters and other state
// settle during the first and the second is kept, so the kept period starts
// exactly where it ends.
void KeepSecondPeriod(Samples& twoPeriods);
// Adds a struck bell (a partial at 1, 2.76 and 5.4 times `hz`) at frame `at`.
void AddBell(Samples& out, size_t at, float hz, float gain, float seconds);

}  // namespace pursuit::synth
