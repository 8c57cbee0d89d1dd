#pragma once
// The last stage of the mix. A chase piles sirens, crashes, the engine and the
// music on top of each other, and their sum often passes full scale. Cutting the
// peaks flat (hard clipping) turns every such moment into a harsh square-edged
// crackle; squashing the whole range (a plain tanh) would also colour the quiet
// mixes that are fine as they are. So the mix passes unchanged up to a knee and
// only the part above it bends smoothly towards, never past, full scale.
namespace pursuit {

inline constexpr float kSoftClipKnee = 0.75f;

// Unchanged for |x| <= knee; above it continuous in value and slope and never past
// full scale. NaN becomes silence, an infinite input full scale.
float SoftClip(float x);

}  // namespace pursuit
