/*
 * Measures, scales, fades, loops and pans sample buffers, mostly in place. Multi-channel buffers
 * are interleaved, and sizes are passed in frames, so each function multiplies by the channel
 * count to reach a sample.
 */
#include "engine/audio/synth/signal.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/synth/oscillator.h"

namespace pursuit::synth {

size_t FramesFor(float seconds) {
  return seconds > 0.f ? static_cast<size_t>(std::lround(seconds * kSampleRate)) : 0;
}

float Peak(const Samples& s) {
  float peak = 0.f;
  for (float v : s) {
    // Needed for NaN, which std::max would pass over because comparisons with it are false.
    if (!std::isfinite(v)) return INFINITY;
    peak = std::max(peak, std::fabs(v));
  }
  return peak;
}

void NormalizePeak(Samples& s, float peak) {
  const float current = Peak(s);
  // Silence would mean dividing by zero, and an infinite peak would turn the samples into zeros or
  // NaN; both buffers are left as they are.
  if (current <= 0.f || !std::isfinite(current)) return;
  const float gain = peak / current;
  for (float& v : s) v *= gain;
}

void FadeEdges(Samples& s, size_t fadeInFrames, size_t fadeOutFrames, int channels) {
  const size_t frames = s.size() / static_cast<size_t>(channels);
  fadeInFrames = std::min(fadeInFrames, frames);
  fadeOutFrames = std::min(fadeOutFrames, frames);
  for (size_t i = 0; i < fadeInFrames; ++i) {
    const float g = static_cast<float>(i) / static_cast<float>(fadeInFrames);
    for (int c = 0; c < channels; ++c) s[i * channels + c] *= g;
  }
  for (size_t i = 0; i < fadeOutFrames; ++i) {
    const float g = static_cast<float>(i) / static_cast<float>(fadeOutFrames);
    const size_t f = frames - 1 - i;
    for (int c = 0; c < channels; ++c) s[f * channels + c] *= g;
  }
}

void WrapTail(Samples& s, size_t loopFrames, int channels) {
  const size_t ch = static_cast<size_t>(channels);
  const size_t loop = loopFrames * ch;
  if (loop == 0) return;
  if (s.size() < loop) s.resize(loop, 0.f);
  // The remainder folds a tail longer than the loop round several times. As loop is a multiple of
  // ch, each sample stays in its channel.
  for (size_t i = loop; i < s.size(); ++i) s[i % loop] += s[i];
  s.resize(loop);
}

void AddPanned(const Samples& mono, Samples& stereo, float gain, float pan) {
  // The angle runs from 0 to π/2. In the centre both factors equal gain; hard left gives √2 * gain
  // and 0, so the sum of their squares stays the same.
  const float angle = (std::clamp(pan, -1.f, 1.f) + 1.f) * std::numbers::pi_v<float> / 4.f;
  const float l = gain * std::cos(angle) * std::numbers::sqrt2_v<float>;
  const float r = gain * std::sin(angle) * std::numbers::sqrt2_v<float>;
  const size_t frames = std::min(mono.size(), stereo.size() / 2);
  for (size_t i = 0; i < frames; ++i) {
    stereo[2 * i] += mono[i] * l;
    stereo[2 * i + 1] += mono[i] * r;
  }
}

ClipPtr ToClip(std::string name, Samples samples, int channels) {
  return AudioClip::Create(std::move(name), channels, std::move(samples));
}

}  // namespace pursuit::synth
