#pragma once
// Buffers of samples while a sound is being built, and the finishing steps that
// turn one into a clip.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace pursuit::synth {

using Samples = std::vector<float>;

// Whole frames in `seconds` at the engine's sample rate.
size_t FramesFor(float seconds);
// Largest absolute sample; NaN and infinities count as infinite.
float Peak(const Samples& s);
// Scales so the loudest sample reaches `peak`; a silent buffer stays silent.
void NormalizePeak(Samples& s, float peak);
// Short fades at both ends so a one-shot neither starts nor stops with a click.
void FadeEdges(Samples& s, size_t fadeInFrames, size_t fadeOutFrames, int channels = 1);
// Makes a loop of `loopFrames` frames: whatever rang on past the loop's end
// (release tails, echoes) is added back onto its start, the way it sounds when
// the loop plays again, and the buffer is cut to the loop.
void WrapTail(Samples& s, size_t loopFrames, int channels = 1);
// Mixes a mono buffer into an interleaved stereo one at `pan` (-1 left .. 1 right)
// with equal loudness across the field.
void AddPanned(const Samples& mono, Samples& stereo, float gain, float pan);

ClipPtr ToClip(std::string name, Samples samples, int channels = 1);

}  // namespace pursuit::synth
