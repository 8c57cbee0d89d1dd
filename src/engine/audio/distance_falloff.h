#pragma once
// How a positioned sound fades with distance from the listener. Both curves are
// full volume inside minDistance. Linear reaches silence at maxDistance;
// logarithmic (inverse distance, the natural fall of a point source) keeps
// falling as minDistance / d and holds its value beyond maxDistance, so far
// sirens stay faintly audible.
namespace pursuit {

enum class AudioRolloff { Logarithmic, Linear };

// Gain in [0, 1]. A min distance below a small epsilon counts as that epsilon, and
// a max below min as min, so bad content values cannot divide by zero.
float DistanceGain(AudioRolloff mode, float distance, float minDistance, float maxDistance);

}  // namespace pursuit
