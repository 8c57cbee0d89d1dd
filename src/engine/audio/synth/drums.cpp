/*
 * Builds a drum hit sample by sample from fresh oscillators, filters and decays, and adds it to
 * what the buffer already holds. DrumLength sets both how many frames a hit may take and how fast
 * its longest decay falls, so the hit is down to about a thousandth when its frames run out. No
 * state is kept between hits, so overlapping ones simply sum.
 */
#include "engine/audio/synth/drums.h"

#include <algorithm>

#include "engine/audio/synth/envelope.h"
#include "engine/audio/synth/filters.h"
#include "engine/audio/synth/oscillator.h"
#include "engine/audio/synth/sweep.h"

namespace pursuit::synth {

float DrumLength(Drum drum) {
  switch (drum) {
    case Drum::Kick: return 0.45f;
    case Drum::Snare: return 0.3f;
    case Drum::HiHat: return 0.06f;
    case Drum::OpenHat: return 0.35f;
    case Drum::Clap: return 0.3f;
    case Drum::Tom: return 0.4f;
  }
  return 0.3f;
}

void AddDrum(Drum drum, Samples& out, size_t at, float velocity, uint64_t seed) {
  // Past this check out.size() - at cannot wrap round, so n keeps the writes below inside the
  // buffer; a hit near the end is cut short.
  if (at >= out.size()) return;
  const size_t n = std::min(FramesFor(DrumLength(drum)), out.size() - at);
  float* o = out.data() + at;
  Oscillator tone(Waveform::Sine);
  Oscillator noise(Waveform::Noise, seed);
  switch (drum) {
    case Drum::Kick: {
      // The thump is the fast fall in pitch; a tiny click gives it attack.
      const Sweep pitch{160.f, 45.f, 0.12f};
      ExpDecay body(DrumLength(drum));
      // The click is down to a thousandth after 10 ms, while the body rings for 0.45 s.
      ExpDecay click(0.01f);
      for (size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        o[i] += velocity * (tone.Next(pitch.At(t)) * body.Next() + 0.3f * noise.Next(0.f) * click.Next());
      }
      break;
    }
    case Drum::Snare:
    case Drum::Clap: {
      StateVariableFilter band(drum == Drum::Snare ? 3500.f : 1200.f, 0.9f);
      ExpDecay rattle(DrumLength(drum));
      ExpDecay body(0.12f);
      const bool clap = drum == Drum::Clap;
      for (size_t i = 0; i < n; ++i) {
        // A clap is three quick bursts of noise before its tail.
        float burst = 1.f;
        if (clap) {
          const size_t ms = i * 1000 / static_cast<size_t>(kSampleRate);
          burst = ms < 30 ? ((ms / 10) % 2 == 0 ? 1.f : 0.3f) : 1.f;
        }
        band.Process(noise.Next(0.f));
        // Only the snare has the 185 Hz tone; its 0.12 s decay leaves the longer noise rattle to
        // finish the hit.
        const float snap = clap ? 0.f : 0.5f * tone.Next(185.f) * body.Next();
        o[i] += velocity * (band.band() * 1.4f * rattle.Next() * burst + snap);
      }
      break;
    }
    case Drum::HiHat:
    case Drum::OpenHat: {
      // Both hats share these filters and differ here only in decay, 0.06 s against 0.35 s.
      OnePoleHighPass high(7000.f);
      StateVariableFilter sheen(10000.f, 1.2f);
      ExpDecay decay(DrumLength(drum));
      for (size_t i = 0; i < n; ++i) {
        const float h = high.Process(noise.Next(0.f));
        sheen.Process(h);
        o[i] += velocity * 0.6f * (h + sheen.band()) * decay.Next();
      }
      break;
    }
    case Drum::Tom: {
      const Sweep pitch{220.f, 110.f, 0.2f};
      ExpDecay body(DrumLength(drum));
      for (size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        o[i] += velocity * 0.8f * tone.Next(pitch.At(t)) * body.Next();
      }
      break;
    }
  }
}

}  // namespace pursuit::synth
