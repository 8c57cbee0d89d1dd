// The laser, the electric zap and the warp whoosh.
#include <cmath>

#include "engine/audio/synth/effect_kit.h"
#include "engine/audio/synth/envelope.h"
#include "engine/audio/synth/filters.h"
#include "engine/audio/synth/oscillator.h"
#include "engine/audio/synth/sound_builders.h"
#include "engine/audio/synth/sweep.h"

namespace pursuit::synth {

ClipPtr BuildLaser() {
  Samples s(FramesFor(0.3f));
  Oscillator saw(Waveform::Saw), sq(Waveform::Square);
  const Sweep fall{2200.f, 180.f, 0.25f};
  ExpDecay decay(0.3f);
  OnePoleLowPass soften(7000.f);
  for (size_t i = 0; i < s.size(); ++i) {
    const float hz = fall.At(static_cast<float>(i) / kSampleRate);
    s[i] = soften.Process(0.6f * saw.Next(hz) + 0.4f * sq.Next(hz * 1.5f)) * decay.Next();
  }
  FadeEdges(s, 16, 128);
  NormalizePeak(s, 0.65f);
  return ToClip("laser", std::move(s));
}

ClipPtr BuildZap() {
  // A buzz whose pitch jumps at random 60 times a second, over crackling noise
  // that comes in bursts.
  Samples s(FramesFor(0.5f));
  Oscillator buzz(Waveform::Square), jitter(Waveform::Noise, 71), crackle(Waveform::Noise, 72),
      gate(Waveform::Noise, 73);
  OnePoleHighPass thin(300.f), hiss(2500.f);
  ExpDecay decay(0.5f);
  for (size_t i = 0; i < s.size(); ++i) {
    const float hz = 130.f + 90.f * jitter.Next(60.f);
    const float bursts = gate.Next(35.f) > 0.f ? 1.f : 0.25f;
    const float v = 0.5f * buzz.Next(hz) + 0.6f * hiss.Process(crackle.Next(0.f)) * bursts;
    s[i] = thin.Process(v) * decay.Next();
  }
  FadeEdges(s, 32, 256);
  NormalizePeak(s, 0.7f);
  return ToClip("zap", std::move(s));
}

ClipPtr BuildWarp() {
  // Noise through a resonant band that rises and falls, with a rising tone
  // underneath, swelling in and fading out.
  Samples s(FramesFor(1.6f));
  Oscillator noise(Waveform::Noise, 81), tone(Waveform::Sine);
  StateVariableFilter band(200.f, 4.f);
  const Sweep up{200.f, 5000.f, 1.f}, down{5000.f, 700.f, 0.6f};
  const Sweep toneUp{110.f, 1400.f, 1.2f};
  Adsr env{0.8f, 0.1f, 0.9f, 0.7f};
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    if ((i & 15) == 0) band.Set(t < 1.f ? up.At(t) : down.At(t - 1.f), 4.f);
    band.Process(noise.Next(0.f));
    s[i] = (band.band() + 0.25f * tone.Next(toneUp.At(t))) * env.Level(t, 0.9f);
  }
  FadeEdges(s, 0, 512);
  NormalizePeak(s, 0.75f);
  return ToClip("warp", std::move(s));
}

}  // namespace pursuit::synth
