#pragma once
// Envelopes shape a note's loudness over time. Adsr is the classic four-stage
// one with straight segments: up to full in `attack`, down to `sustain` in
// `decay`, held while the key is down, and to silence in `release` after it
// lets go (from wherever it was, even mid-attack). ExpDecay is the natural
// die-away of struck things: drums, metal, plucks.
#include <cstddef>

namespace pursuit::synth {

struct Adsr {
  float attack = 0.005f;
  float decay = 0.1f;
  float sustain = 0.7f;
  float release = 0.1f;

  // Level in [0, 1] at `t` seconds after the note starts, for a note held `gate` seconds.
  float Level(float t, float gate) const;
  // Writes Level(i / sample rate, gate) for i in [0, n), stepping each straight
  // segment instead of working every sample out afresh.
  void Render(float gate, float* out, size_t n) const;
  // How long such a note sounds, release included.
  float Length(float gate) const { return gate + release; }
};

// exp(-t / tau) stepped per sample: level() then Next() each sample.
class ExpDecay {
 public:
  // Falls to 1/1000 (-60 dB) after `seconds`.
  explicit ExpDecay(float seconds);
  float Next() {
    const float v = level_;
    level_ *= factor_;
    return v;
  }

 private:
  float level_ = 1.f;
  float factor_;
};

}  // namespace pursuit::synth
