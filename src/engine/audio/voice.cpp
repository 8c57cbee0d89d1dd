/*
 * Adds one voice to an interleaved stereo buffer, resuming from the position and gain that the
 * previous call left in the Voice and storing both for the next.
 */
#include "engine/audio/voice.h"

#include <cmath>

namespace pursuit {

void MixVoice(Voice& voice, double step, bool loop, float gain, float* out, int frames) {
  if (!voice.active || !voice.clip) return;
  const AudioClip& clip = *voice.clip;
  const size_t length = clip.frames();
  const double end = static_cast<double>(length);
  const float* data = clip.samples().data();
  const bool stereo = clip.channels() == 2;
  // A negative, NaN or infinite step becomes 0, so pos never runs backwards or turns non-finite.
  if (!(step >= 0.0) || !std::isfinite(step)) step = 0.0;
  const float from = voice.lastGain < 0.f ? gain : voice.lastGain;
  voice.lastGain = gain;

  double pos = voice.position;
  for (int i = 0; i < frames; ++i) {
    if (pos >= end) {
      if (!loop) {
        voice.active = false;
        break;
      }
      // fmod rather than one subtraction, because a step can be longer than the clip.
      pos = std::fmod(pos, end);
    }
    const auto i0 = static_cast<size_t>(pos);
    const auto frac = static_cast<float>(pos - static_cast<double>(i0));
    size_t i1 = i0 + 1;
    // Past the last frame a loop reads its first frame, a one-shot reads silence.
    const bool wrapped = i1 >= length;
    if (wrapped) i1 = 0;
    const float tail = wrapped && !loop ? 0.f : 1.f;
    // With i + 1 the ramp reaches the target exactly on frame 63; from 0 to 1 it starts at 1/64.
    const float g = i < kGainRampFrames ? from + (gain - from) * (i + 1) / kGainRampFrames : gain;
    float l, r;
    if (stereo) {
      l = data[2 * i0] + (data[2 * i1] * tail - data[2 * i0]) * frac;
      r = data[2 * i0 + 1] + (data[2 * i1 + 1] * tail - data[2 * i0 + 1]) * frac;
    } else {
      l = r = data[i0] + (data[i1] * tail - data[i0]) * frac;
    }
    out[2 * i] += l * g;
    out[2 * i + 1] += r * g;
    pos += step;
  }
  if (loop && pos >= end) pos = std::fmod(pos, end);
  voice.position = pos;
  if (!loop && pos >= end) voice.active = false;
}

}  // namespace pursuit
