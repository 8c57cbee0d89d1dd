// Sirens, the engine, tyre squeal, the horn and the jump. The sirens, engine and
// squeal are loops: each is built so that every part of it repeats exactly over
// the loop (whole numbers of cycles, periodic noise, filters settled over a first
// period), so a source can loop it for minutes and vary its pitch without a seam.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/synth/effect_kit.h"
#include "engine/audio/synth/envelope.h"
#include "engine/audio/synth/filters.h"
#include "engine/audio/synth/oscillator.h"
#include "engine/audio/synth/sound_builders.h"
#include "engine/audio/synth/sweep.h"

namespace pursuit::synth {
namespace {

// A siren voice: square and saw blended and rounded by a resonant low-pass.
struct SirenVoice {
  Oscillator square{Waveform::Square};
  Oscillator saw{Waveform::Saw};
  StateVariableFilter lp{2600.f, 1.4f};
  float Next(float hz) {
    lp.Process(0.6f * square.Next(hz) + 0.4f * saw.Next(hz));
    return lp.low();
  }
};

}  // namespace

ClipPtr BuildSirenTwoTone() {
  // Hi-lo at 960 and 720 Hz, 0.75 s each: both tones fit whole cycles, and the
  // glides between them are mirror images, so the loop's phase closes exactly.
  constexpr float hi = 960.f, lo = 720.f, half = 0.75f, glide = 0.02f;
  const size_t period = FramesFor(2 * half);
  Samples s(period * 2);
  SirenVoice voice;
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = std::fmod(static_cast<float>(i % period) / kSampleRate, 2 * half);
    const bool high = t < half;
    const float into = high ? t : t - half;
    const float target = high ? hi : lo, other = high ? lo : hi;
    const float hz = into < glide ? other + (target - other) * (into / glide) : target;
    s[i] = voice.Next(hz);
  }
  KeepSecondPeriod(s);
  NormalizePeak(s, 0.7f);
  return ToClip("siren_two_tone", std::move(s));
}

ClipPtr BuildSirenWail() {
  // 900 ± 350 Hz over 4 s: the cosine's swing adds no net phase, so 3600 whole
  // cycles fill the loop.
  constexpr float seconds = 4.f;
  const size_t period = FramesFor(seconds);
  Samples s(period * 2);
  SirenVoice voice;
  for (size_t i = 0; i < s.size(); ++i) {
    const float u = static_cast<float>(i % period) / static_cast<float>(period);
    const float hz = 900.f - 350.f * std::cos(2.f * std::numbers::pi_v<float> * u);
    s[i] = voice.Next(hz);
  }
  KeepSecondPeriod(s);
  NormalizePeak(s, 0.7f);
  return ToClip("siren_wail", std::move(s));
}

ClipPtr BuildEngineHum() {
  // One second of idle at whole-number frequencies; the game raises the source's
  // pitch with speed. A 40 Hz saw for the firing, a sub, a lumpy 20 Hz throb and
  // a low rumble of noise.
  const size_t period = FramesFor(1.f);
  const Samples grit = PeriodicNoise(period, 51);
  Samples s(period * 2);
  Oscillator saw(Waveform::Saw), pulse(Waveform::Square), sub(Waveform::Sine),
      throb(Waveform::Sine);
  pulse.pulseWidth = 0.3f;
  StateVariableFilter tone(420.f, 1.1f);
  OnePoleLowPass rumble(260.f);
  for (size_t i = 0; i < s.size(); ++i) {
    tone.Process(0.7f * saw.Next(40.f) + 0.3f * pulse.Next(80.f));
    const float lump = 1.f + 0.35f * throb.Next(20.f);
    s[i] = (tone.low() + 0.5f * sub.Next(20.f)) * lump + 0.9f * rumble.Process(grit[i % period]);
  }
  KeepSecondPeriod(s);
  NormalizePeak(s, 0.7f);
  return ToClip("engine_hum", std::move(s));
}

ClipPtr BuildTyreSkid() {
  // A squeal: narrow band of noise near 2.4 kHz with a wavering tone in it.
  const size_t period = FramesFor(1.f);
  const Samples hiss = PeriodicNoise(period, 61);
  Samples s(period * 2);
  StateVariableFilter band(2400.f, 9.f), air(5000.f, 1.f);
  Oscillator tone(Waveform::Triangle), waver(Waveform::Sine), flutter(Waveform::Sine);
  for (size_t i = 0; i < s.size(); ++i) {
    const float n = hiss[i % period];
    band.Process(n);
    air.Process(n);
    const float hz = 1850.f * (1.f + 0.025f * waver.Next(7.f));
    const float level = 0.8f + 0.2f * flutter.Next(13.f);
    s[i] = (1.2f * band.band() + 0.35f * tone.Next(hz) + 0.1f * air.band()) * level;
  }
  KeepSecondPeriod(s);
  NormalizePeak(s, 0.6f);
  return ToClip("tyre_skid", std::move(s));
}

ClipPtr BuildHonk() {
  Samples s(FramesFor(0.5f));
  Oscillator a(Waveform::Square), b(Waveform::Square);
  StateVariableFilter lp(2300.f, 1.2f);
  Adsr env{0.012f, 0.05f, 0.85f, 0.06f};
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    lp.Process(0.5f * a.Next(370.f) + 0.5f * b.Next(466.f));
    s[i] = lp.low() * env.Level(t, 0.4f);
  }
  Saturate(s, 1.5f);
  FadeEdges(s, 0, 128);
  NormalizePeak(s, 0.75f);
  return ToClip("honk", std::move(s));
}

ClipPtr BuildJump() {
  Samples s(FramesFor(0.42f));
  Oscillator sq(Waveform::Square);
  sq.pulseWidth = 0.25f;
  const Sweep rise{180.f, 760.f, 0.3f};
  Adsr env{0.004f, 0.3f, 0.2f, 0.1f};
  OnePoleLowPass soften(5000.f);
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    s[i] = soften.Process(sq.Next(rise.At(t))) * env.Level(t, 0.32f);
  }
  FadeEdges(s, 0, 128);
  NormalizePeak(s, 0.65f);
  return ToClip("jump", std::move(s));
}

}  // namespace pursuit::synth
