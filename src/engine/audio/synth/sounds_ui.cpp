// Menu clicks, pickups, countdown beeps and the trophy chimes: short, bright,
// pitched sounds that read clearly over the music.
#include <cmath>

#include "engine/audio/synth/effect_kit.h"
#include "engine/audio/synth/envelope.h"
#include "engine/audio/synth/filters.h"
#include "engine/audio/synth/instrument.h"
#include "engine/audio/synth/oscillator.h"
#include "engine/audio/synth/sound_builders.h"
#include "engine/audio/synth/sweep.h"

namespace pursuit::synth {

// The two sines, an octave apart, share one slow decay, while high-passed noise under a much
// shorter decay adds the tick at the front. Normalizing comes last, so the mix weights only set
// the balance between the parts.
ClipPtr BuildMenuClick() {
  Samples s(FramesFor(0.06f));
  Oscillator tone(Waveform::Sine), over(Waveform::Sine), noise(Waveform::Noise, 11);
  OnePoleHighPass tick(4000.f);
  ExpDecay body(0.05f), click(0.004f);
  for (float& v : s) {
    // Stepped once per frame and reused, so both sines follow the same curve.
    const float b = body.Next();
    v = 0.7f * tone.Next(1750.f) * b + 0.2f * over.Next(3500.f) * b +
        0.5f * tick.Process(noise.Next(0.f)) * click.Next();
  }
  FadeEdges(s, 8, 64);
  NormalizePeak(s, 0.8f);
  return ToClip("menu_click", std::move(s));
}

ClipPtr BuildCoin() {
  // The classic two-note pickup: a short B5, then a ringing E6.
  Samples s(FramesFor(0.5f));
  Oscillator sq(Waveform::Square);
  OnePoleLowPass soften(7000.f);
  ExpDecay ring(0.42f);
  const size_t split = FramesFor(0.065f);
  for (size_t i = 0; i < s.size(); ++i) {
    const float hz = i < split ? 987.77f : 1318.51f;
    // The decay is first stepped at the split, so the second note starts at its full level however
    // long the first one lasts.
    const float level = i < split ? 0.8f : ring.Next();
    s[i] = soften.Process(sq.Next(hz)) * level;
  }
  FadeEdges(s, 32, 256);
  NormalizePeak(s, 0.7f);
  return ToClip("coin", std::move(s));
}

ClipPtr BuildPowerup() {
  // A rising sweep stepped through a major arpeggio, with a fast shimmer.
  Samples s(FramesFor(0.7f));
  Oscillator sq(Waveform::Square), shimmer(Waveform::Sine);
  sq.pulseWidth = 0.3f;
  const Sweep rise{330.f, 880.f, 0.6f};
  static constexpr float kSteps[] = {1.f, 1.26f, 1.5f, 2.f};
  Adsr env{0.005f, 0.05f, 0.8f, 0.15f};
  OnePoleLowPass soften(6000.f);
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    // The step changes every 35 ms and the pattern repeats every 140 ms: at t = 0.08, 0.08 / 0.035
    // truncates to 2, which picks 1.5.
    const float step = kSteps[static_cast<int>(t / 0.035f) % 4];
    const float hz = rise.At(t) * step * (1.f + 0.01f * shimmer.Next(18.f));
    // The 0.55 s gate and the 0.15 s release add up to the clip's 0.7 s.
    s[i] = soften.Process(sq.Next(hz)) * env.Level(t, 0.55f);
  }
  FadeEdges(s, 16, 256);
  NormalizePeak(s, 0.7f);
  return ToClip("powerup", std::move(s));
}

namespace {
ClipPtr Beep(const char* name, float hz, float gate, float seconds) {
  Samples s(FramesFor(seconds));
  Oscillator sine(Waveform::Sine), tri(Waveform::Triangle);
  Adsr env{0.003f, 0.04f, 0.7f, 0.06f};
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    s[i] = (0.8f * sine.Next(hz) + 0.3f * tri.Next(2.f * hz)) * env.Level(t, gate);
  }
  FadeEdges(s, 0, 64);
  NormalizePeak(s, 0.7f);
  return ToClip(name, std::move(s));
}
}  // namespace

ClipPtr BuildCountdownBeep() { return Beep("countdown_beep", 880.f, 0.12f, 0.2f); }
// An octave above the countdown beep and held longer, so it stands apart.
ClipPtr BuildCountdownGo() { return Beep("countdown_go", 1760.f, 0.45f, 0.55f); }

ClipPtr BuildTrophyPicked() {
  Samples s(FramesFor(1.1f));
  static constexpr float kNotes[] = {84.f, 88.f, 91.f, 96.f};  // C6 E6 G6 C7
  // Bells enter 80 ms apart, the last at 0.24 s, and ring over one another.
  for (int i = 0; i < 4; ++i) AddBell(s, FramesFor(0.08f * i), NoteHz(kNotes[i]), 0.5f, 0.8f);
  FadeEdges(s, 0, 512);
  NormalizePeak(s, 0.75f);
  return ToClip("trophy_picked", std::move(s));
}

ClipPtr BuildTrophyReveal() {
  // A chord that swells and settles into tune, with bells sparkling over it.
  Samples s(FramesFor(2.f));
  static constexpr float kChord[] = {72.f, 76.f, 79.f, 83.f};  // C5 E5 G5 B5
  Adsr env{0.4f, 0.5f, 0.6f, 0.8f};
  for (float note : kChord) {
    // New oscillators for each note, so no note inherits the phase of the one before.
    Oscillator tri(Waveform::Triangle), trem(Waveform::Sine);
    // Each note starts 3% flat and reaches its true pitch after 0.6 s.
    const Sweep tune{0.97f, 1.f, 0.6f};
    const float hz = NoteHz(note);
    for (size_t i = 0; i < s.size(); ++i) {
      const float t = static_cast<float>(i) / kSampleRate;
      const float wobble = 1.f + 0.15f * trem.Next(6.f);
      // Notes are summed into the same buffer, hence the += and the quarter weight for four notes.
      s[i] += 0.25f * tri.Next(hz * tune.At(t)) * env.Level(t, 1.f) * wobble;
    }
  }
  static constexpr float kSparkle[] = {96.f, 100.f, 103.f, 108.f, 103.f};
  // Bells start from 0.5 s to 0.98 s, just inside the chord's 1 s gate.
  for (int i = 0; i < 5; ++i)
    AddBell(s, FramesFor(0.5f + 0.12f * i), NoteHz(kSparkle[i]), 0.25f, 0.7f);
  FadeEdges(s, 0, 1024);
  NormalizePeak(s, 0.75f);
  return ToClip("trophy_reveal", std::move(s));
}

ClipPtr BuildSpecialLocation() {
  Samples s(FramesFor(1.f));
  AddBell(s, 0, NoteHz(79.f), 0.6f, 0.8f);              // G5
  AddBell(s, FramesFor(0.18f), NoteHz(86.f), 0.6f, 0.8f);  // D6
  FadeEdges(s, 0, 512);
  NormalizePeak(s, 0.75f);
  return ToClip("special_location", std::move(s));
}

}  // namespace pursuit::synth
