// Explosions, car crashes and metal hits: noise bursts whose brightness falls as
// they die, over a low thump, with struck-metal partials where metal is involved.
#include <cmath>

#include "engine/audio/synth/effect_kit.h"
#include "engine/audio/synth/envelope.h"
#include "engine/audio/synth/filters.h"
#include "engine/audio/synth/oscillator.h"
#include "engine/audio/synth/sound_builders.h"
#include "engine/audio/synth/sweep.h"
#include "engine/core/random.h"

namespace pursuit::synth {
namespace {

// Noise through a low-pass that sweeps down, under an exponential die-away.
void AddRumble(Samples& s, uint64_t seed, Sweep cutoff, float decaySeconds, float gain) {
  // The calls of Next(0.f) below give white noise: at 0 Hz the oscillator draws a new value for
  // every sample.
  Oscillator noise(Waveform::Noise, seed);
  StateVariableFilter lp(cutoff.from, 0.9f);
  ExpDecay decay(decaySeconds);
  for (size_t i = 0; i < s.size(); ++i) {
    // The cutoff moves only every 16th sample, about every 0.36 ms, which saves working out the
    // filter for each one.
    if ((i & 15) == 0) lp.Set(cutoff.At(static_cast<float>(i) / kSampleRate), 0.9f);
    lp.Process(noise.Next(0.f));
    s[i] += gain * lp.low() * decay.Next();
  }
}

// The pitch changes at every sample, but the oscillator carries its phase on, so the sweep makes
// no jumps in the wave.
void AddThump(Samples& s, Sweep pitch, float decaySeconds, float gain) {
  Oscillator sine(Waveform::Sine);
  ExpDecay decay(decaySeconds);
  for (size_t i = 0; i < s.size(); ++i)
    s[i] += gain * sine.Next(pitch.At(static_cast<float>(i) / kSampleRate)) * decay.Next();
}

// Inharmonic partials of struck metal; higher ones die sooner.
void AddMetal(Samples& s, size_t at, float hz, float gain, float seconds) {
  // Multiples of hz that are not whole numbers, so the partials do not blend into one clear pitch.
  // For 520 Hz the highest lies near 4878 Hz.
  static constexpr float kRatios[] = {1.f, 2.32f, 4.25f, 6.63f, 9.38f};
  static constexpr float kGains[] = {1.f, 0.7f, 0.5f, 0.35f, 0.2f};
  if (at >= s.size()) return;
  for (int p = 0; p < 5; ++p) {
    Oscillator osc(Waveform::Sine);
    // For seconds = 0.7 the first partial gets 0.7 and the fifth 0.7 / 3.4, about 0.21.
    ExpDecay decay(seconds / (1.f + 0.6f * p));
    for (size_t i = at; i < s.size(); ++i) {
      // Ramps up from 0 over 44 samples, about 1 ms, to soften the start of the strike.
      const float rise = std::min(1.f, static_cast<float>(i - at) / 44.f);
      s[i] += gain * kGains[p] * rise * osc.Next(hz * kRatios[p]) * decay.Next();
    }
  }
}

// Sparse crackles of debris: short band-passed ticks at random moments.
void AddDebris(Samples& s, uint64_t seed, float from, float to, int count, float gain) {
  // All the draws come from this one generator, so changing their order or number changes every
  // tick that follows. The noise has its own seed to keep the two sequences apart.
  Random random(seed);
  Oscillator noise(Waveform::Noise, seed + 1);
  for (int k = 0; k < count; ++k) {
    const size_t at = FramesFor(random.Range(from, to));
    StateVariableFilter bp(random.Range(1500.f, 5000.f), 3.f);
    ExpDecay decay(random.Range(0.01f, 0.04f));
    const float g = gain * random.Range(0.3f, 1.f);
    // Each tick lasts at most 0.05 s, or 2205 frames, and is cut at the end of the buffer; one
    // that starts beyond the end adds nothing.
    for (size_t i = at; i < std::min(s.size(), at + FramesFor(0.05f)); ++i) {
      bp.Process(noise.Next(0.f));
      s[i] += g * bp.band() * decay.Next();
    }
  }
}

}  // namespace

// The layers are added into a silent buffer and then saturated together, so they distort as one
// sound. The level is set last because saturation and fades both change the peak.
ClipPtr BuildExplosion() {
  Samples s(FramesFor(1.9f));
  AddRumble(s, 21, Sweep{6000.f, 110.f, 1.3f}, 1.7f, 1.f);
  AddThump(s, Sweep{95.f, 32.f, 0.5f}, 0.7f, 0.9f);
  AddDebris(s, 22, 0.05f, 0.9f, 18, 0.5f);
  Saturate(s, 1.8f);
  FadeEdges(s, 24, 2048);
  NormalizePeak(s, 0.95f);
  return ToClip("explosion", std::move(s));
}

// Shorter and duller than the explosion, with two metal strikes: the second is higher and weaker
// and comes 0.07 s, or 3087 frames, after the first.
ClipPtr BuildCrash() {
  Samples s(FramesFor(1.f));
  AddRumble(s, 31, Sweep{3500.f, 300.f, 0.5f}, 0.55f, 0.8f);
  AddThump(s, Sweep{110.f, 55.f, 0.15f}, 0.25f, 0.8f);
  AddMetal(s, 0, 310.f, 0.25f, 0.45f);
  AddMetal(s, FramesFor(0.07f), 455.f, 0.15f, 0.3f);
  AddDebris(s, 32, 0.08f, 0.7f, 14, 0.6f);
  Saturate(s, 1.5f);
  FadeEdges(s, 16, 1024);
  NormalizePeak(s, 0.9f);
  return ToClip("crash", std::move(s));
}

ClipPtr BuildMetalHit() {
  Samples s(FramesFor(0.8f));
  AddMetal(s, 0, 520.f, 0.5f, 0.7f);
  Oscillator noise(Waveform::Noise, 41);
  OnePoleHighPass hp(3000.f);
  ExpDecay click(0.006f);
  // A 10 ms tick of high-passed noise on top of the strike. The loop does not check the buffer's
  // size, so the sound must stay longer than those 441 frames.
  for (size_t i = 0; i < FramesFor(0.01f); ++i) s[i] += 0.6f * hp.Process(noise.Next(0.f)) * click.Next();
  FadeEdges(s, 8, 1024);
  NormalizePeak(s, 0.85f);
  return ToClip("metal_hit", std::move(s));
}

}  // namespace pursuit::synth
