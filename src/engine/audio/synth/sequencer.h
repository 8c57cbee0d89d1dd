#pragma once
// A tiny tracker for the game's music loops. A song is a tempo, a number of bars
// of 4/4 in sixteenth-note steps, and tracks; each track has one-bar patterns in
// the note language of pattern.h and an arrangement naming the pattern of each
// bar, so a 16-bar tune is a handful of short lines. The rendered loop is exactly
// `bars` long and what rings past its end is folded onto its start, so it loops
// without a seam.
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/synth/instrument.h"

namespace pursuit::synth {

struct Track {
  std::string name;
  bool drums = false;
  Instrument instrument;  // tone tracks only
  float gain = 1.f;
  float pan = 0.f;  // -1 left .. 1 right
  std::vector<std::string> patterns;
  // One character per bar: the pattern number ('0'..'9', then 'a'..'z'), or '.' for silence.
  std::string arrangement;
  // A feedback echo, `echoSteps` after the note, each repeat `echoFeedback` as loud.
  int echoSteps = 0;
  float echoFeedback = 0.f;
  float echoMix = 0.f;
  int transpose = 0;  // semitones
};

struct Song {
  std::string name;
  float bpm = 120.f;
  int bars = 8;
  int stepsPerBar = 16;
  // Delays every second step by this share of a step, for a shuffled groove.
  float swing = 0.f;
  float peak = 0.8f;
  std::vector<Track> tracks;
};

// Seconds in one loop of the song.
double SongLength(const Song& song);
// The loop as a stereo clip. Faults in the song's text (bad tokens, patterns of the
// wrong length, arrangements of the wrong length) are named on the platform log
// and that part is left silent.
ClipPtr RenderSong(const Song& song);

}  // namespace pursuit::synth
