#include "engine/audio/synth/instrument.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/synth/filters.h"

namespace pursuit::synth {

float NoteHz(float midiNote) { return 440.f * std::exp2((midiNote - 69.f) / 12.f); }

void AddNote(const Instrument& inst, float hz, float gate, float velocity, Samples& out, size_t at,
             uint64_t seed) {
  if (at >= out.size() || !(hz > 0.f)) return;
  const size_t n = std::min(FramesFor(inst.envelope.Length(gate)), out.size() - at);
  // A note is made in whole blocks (tone, layer, envelope), then filtered and
  // added; start-up makes thousands of notes, so the per-sample work stays small.
  thread_local Samples tone, layer, level;
  tone.resize(n);
  level.resize(n);
  Oscillator a(inst.waveform, seed);
  a.pulseWidth = inst.pulseWidth;
  if (inst.vibratoHz > 0.f) {
    // For the small depths of a vibrato 2^(s/12) is close enough to 1 + s ln2 / 12.
    Oscillator vibrato(Waveform::Sine);
    const float depth = 0.0577623f * inst.vibratoSemitones;
    for (size_t i = 0; i < n; ++i) tone[i] = a.Next(hz * (1.f + depth * vibrato.Next(inst.vibratoHz)));
  } else {
    a.Render(hz, tone.data(), n);
  }
  if (inst.detuneCents != 0.f) {
    layer.resize(n);
    Oscillator b(inst.waveform, seed + 1);
    b.pulseWidth = inst.pulseWidth;
    b.Render(hz * std::exp2(inst.detuneCents / 1200.f), layer.data(), n);
    const float norm = 1.f / (1.f + inst.layerGain);
    for (size_t i = 0; i < n; ++i) tone[i] = (tone[i] + inst.layerGain * layer[i]) * norm;
  }
  if (inst.cutoff > 0.f) {
    StateVariableFilter filter(inst.cutoff * (1.f + inst.cutoffBoost), inst.resonance);
    float boost = inst.cutoffBoost;
    const float fall =
        inst.cutoffFall > 0.f ? std::exp(-16.f / (inst.cutoffFall * kSampleRate)) : 0.f;
    for (size_t i = 0; i < n; ++i) {
      // The cutoff closes in steps of 16 samples; tan() is not free.
      if (inst.cutoffBoost > 0.f && (i & 15) == 0) {
        filter.Set(inst.cutoff * (1.f + boost), inst.resonance);
        boost *= fall;
      }
      filter.Process(tone[i]);
      tone[i] = filter.low();
    }
  }
  inst.envelope.Render(gate, level.data(), n);
  float* o = out.data() + at;
  for (size_t i = 0; i < n; ++i) o[i] += velocity * tone[i] * level[i];
}

}  // namespace pursuit::synth
