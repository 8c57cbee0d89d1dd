#pragma once
// The music's note language, one token per step, separated by spaces:
//   C4  F#2  Bb3     a note (sharps with #, flats with b; octave 4 holds middle C)
//   C3+E3+G3         a chord
//   C4!              an accent (full velocity instead of 0.8)
//   -                hold the previous note one step longer
//   .                rest
// Drum tracks instead name their hits, also joinable with '+':
//   k kick, s snare, h hi-hat, o open hat, c clap, t tom; upper case is an accent.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/synth/drums.h"

namespace pursuit::synth {

struct NoteEvent {
  int step = 0;
  int lengthSteps = 1;
  float velocity = 0.8f;
  // MIDI note numbers for tone tracks; drum numbers (static_cast<int>(Drum)) otherwise.
  std::vector<int> notes;
};

// "C4" -> 60, "A4" -> 69, "Bb-1"... within MIDI 0..127; nothing for anything else.
std::optional<int> ParseNoteName(std::string_view name);

// Appends the events of `steps` (a bar or more of tokens) starting at `firstStep`.
// Returns false and names the first bad token in `error`; good tokens are still read.
bool ParseSteps(std::string_view steps, bool drums, int firstStep, std::vector<NoteEvent>& out,
                std::string& error);
// Number of tokens in a pattern.
int CountSteps(std::string_view steps);

}  // namespace pursuit::synth
