#pragma once
// A tonal instrument for the music: one or two oscillators (the second detuned
// for width, or an octave up), an ADSR, a low-pass whose cutoff opens at each
// note's start and closes as it rings (the "pluck" of a bass), and vibrato.
#include <cstdint>

#include "engine/audio/synth/envelope.h"
#include "engine/audio/synth/oscillator.h"
#include "engine/audio/synth/signal.h"

namespace pursuit::synth {

struct Instrument {
  Waveform waveform = Waveform::Square;
  float pulseWidth = 0.5f;
  Adsr envelope;
  // Second oscillator: `detuneCents` from the first (0 = off), mixed at `layerGain`.
  float detuneCents = 0.f;
  float layerGain = 0.5f;
  // Low-pass cutoff in Hz (0 = open) and how far above it the note starts.
  float cutoff = 0.f;
  float cutoffBoost = 0.f;  // cutoff × (1 + boost) at note start, back over `cutoffFall` s
  float cutoffFall = 0.15f;
  float resonance = 0.8f;
  float vibratoHz = 0.f;
  float vibratoSemitones = 0.f;
  // Share of a note's steps the key is held; the release follows.
  float gateFraction = 0.9f;
};

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
float NoteHz(float midiNote);

// Adds one note of `hz` held `gate` seconds into `out` from frame `at`.
void AddNote(const Instrument& inst, float hz, float gate, float velocity, Samples& out, size_t at,
             uint64_t seed);

}  // namespace pursuit::synth
