/*
 * Works out envelope levels, either for one moment (Level) or for a whole note (Render). Both
 * follow attack, decay and sustain until the gate, then fall in a straight line from the level
 * reached there.
 */
#include "engine/audio/synth/envelope.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/synth/oscillator.h"

namespace pursuit::synth {
namespace {

float Held(const Adsr& e, float t) {
  if (t < e.attack) return t / e.attack;
  t -= e.attack;
  const float s = std::clamp(e.sustain, 0.f, 1.f);
  if (t < e.decay) return 1.f - (1.f - s) * (t / e.decay);
  return s;
}

}  // namespace

float Adsr::Level(float t, float gate) const {
  if (!(t >= 0.f)) return 0.f;
  if (t < gate) return Held(*this, t);
  // With attack 0.1 and gate 0.05 the note lets go at 0.5, and halfway through its release it is
  // at 0.25.
  const float from = Held(*this, std::max(gate, 0.f));
  if (release <= 0.f) return 0.f;
  const float u = (t - gate) / release;
  return u >= 1.f ? 0.f : from * (1.f - u);
}

void Adsr::Render(float gate, float* out, size_t n) const {
  // Segment ends in frames; each segment is a straight line from its start level.
  const float rate = kSampleRate;
  const float g = std::max(gate, 0.f);
  const float s = std::clamp(sustain, 0.f, 1.f);
  size_t i = 0;
  // i carries on from one segment to the next, so each line starts where the last stopped and no
  // frame is written twice.
  auto line = [&](float fromT, float toT, float fromLevel, float toLevel) {
    const auto end = std::min(n, static_cast<size_t>(std::max(0.f, std::ceil(toT * rate))));
    const float span = toT - fromT;
    for (; i < end; ++i) {
      const float u = span > 0.f ? (static_cast<float>(i) / rate - fromT) / span : 1.f;
      out[i] = fromLevel + (toLevel - fromLevel) * u;
    }
  };
  const float held = std::min(g, attack);
  if (attack > 0.f) line(0.f, held, 0.f, held / attack);
  const float decayEnd = std::min(g, attack + decay);
  if (decayEnd > attack) line(attack, decayEnd, 1.f, Level(decayEnd - 1e-7f, g));
  if (g > attack + decay) line(attack + decay, g, s, s);
  const float from = Level(std::max(g - 1e-7f, 0.f), g);
  if (release > 0.f) line(g, g + release, g > 0.f ? from : 0.f, 0.f);
  for (; i < n; ++i) out[i] = 0.f;
}

// The factor is the N-th root of 0.001 for N frames; a length of 0 gives one full sample, then
// silence.
ExpDecay::ExpDecay(float seconds)
    : factor_(seconds > 0.f ? std::exp(std::log(1e-3f) / (seconds * kSampleRate)) : 0.f) {}

}  // namespace pursuit::synth
