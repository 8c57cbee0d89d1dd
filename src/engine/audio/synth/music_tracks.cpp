// The game's music loops, as songs for the sequencer: an upbeat chase for the
// runs, a dark one, a chip-tune one and a calm one for the menus.
#include <initializer_list>
#include <string>

#include "engine/audio/synth/pattern.h"
#include "engine/audio/synth/sequencer.h"
#include "engine/audio/synth/sound_builders.h"

namespace pursuit::synth {
namespace {

// A bar of bass on one chord root: `shape` uses L for the low note, H for the
// octave above and . for rests, one letter per step.
std::string BassBar(const std::string& low, const std::string& high, std::string_view shape) {
  std::string bar;
  for (char c : shape) {
    if (c == ' ') continue;
    // A dash passes through as a hold and any other letter becomes a rest: with A1 and A2, the
    // shape L - H . gives A1 - A2 . as its steps.
    bar += c == 'L' ? low : c == 'H' ? high : c == '-' ? "-" : ".";
    bar += ' ';
  }
  return bar;
}

// Sixteen steps cycling through the given notes.
std::string Arp(std::initializer_list<const char*> notes) {
  std::string bar;
  int i = 0;
  for (int step = 0; step < 16; ++step) {
    // The list must not be empty, as its size is the divisor. Six notes start again on steps 6 and
    // 12 and the bar ends on the fourth of them, while four notes fit exactly four times.
    bar += *(notes.begin() + (i++ % notes.size()));
    bar += ' ';
  }
  return bar;
}

// A chord held for the whole bar.
std::string Held(const char* chord) {
  std::string bar = chord;
  // The chord itself is the first step and fifteen dashes make up the sixteen.
  for (int i = 1; i < 16; ++i) bar += " -";
  return bar;
}

// A short note with a filter that closes quickly. For cutoff 500 and boost 4, AddNote starts the
// low-pass at 2500 Hz; after the 0.1 s of cutoffFall the boost is down to 4 / e, about 1.47, which
// puts the cutoff near 1240 Hz.
Instrument Pluck(Waveform w, float cutoff, float boost) {
  Instrument i;
  i.waveform = w;
  i.envelope = {0.003f, 0.12f, 0.5f, 0.06f};
  i.cutoff = cutoff;
  i.cutoffBoost = boost;
  i.cutoffFall = 0.1f;
  return i;
}

// A slow swell for chords. The second oscillator lies 9 cents above the first, so at 440 Hz the
// two beat about 2.3 times a second, which keeps a long chord moving.
Instrument Pad(Waveform w, float cutoff) {
  Instrument i;
  i.waveform = w;
  i.envelope = {0.25f, 0.3f, 0.7f, 0.5f};
  i.detuneCents = 9.f;
  i.layerGain = 0.8f;
  i.cutoff = cutoff;
  i.resonance = 0.7f;
  // The key stays down for all of the note's steps, so the release starts only after them.
  i.gateFraction = 1.f;
  return i;
}

// A voice for melodies with a light vibrato, about 3.8 Hz either way at 440 Hz. A cutoff of 0
// makes AddNote skip the low-pass, which the sine and chip voices below rely on.
Instrument Lead(Waveform w, float cutoff) {
  Instrument i;
  i.waveform = w;
  i.pulseWidth = 0.35f;
  i.envelope = {0.01f, 0.1f, 0.75f, 0.12f};
  i.cutoff = cutoff;
  i.vibratoHz = 5.5f;
  i.vibratoSemitones = 0.15f;
  return i;
}

// Swing and peak keep their Song defaults unless a builder changes them afterwards.
Song NewSong(const char* name, float bpm, int bars) {
  Song song;
  song.name = name;
  song.bpm = bpm;
  song.bars = bars;
  return song;
}

// The arrangement has one character per bar: a digit picks a pattern by its index and a dot leaves
// the bar silent. In each song below its length equals the song's bars, so a change to one needs a
// change to the other.
Track Drums(std::vector<std::string> patterns, std::string arrangement, float gain) {
  Track t;
  t.name = "drums";
  t.drums = true;
  t.gain = gain;
  t.patterns = std::move(patterns);
  t.arrangement = std::move(arrangement);
  return t;
}

// Returns the track by value, so a builder can set its echo or replace its envelope before adding
// it to the song.
Track Tone(const char* name, Instrument inst, float gain, float pan,
           std::vector<std::string> patterns, std::string arrangement) {
  Track t;
  t.name = name;
  t.instrument = inst;
  t.gain = gain;
  t.pan = pan;
  t.patterns = std::move(patterns);
  t.arrangement = std::move(arrangement);
  return t;
}

}  // namespace

ClipPtr BuildMusicChase() {
  // 150 BPM in A minor: Am F C G | Am F G E, twice; the lead joins the second time.
  Song song = NewSong("music_chase", 150.f, 16);
  // The chords share this one shape, so the bass changes root from bar to bar but keeps its
  // rhythm.
  const char* drive = "L . L H . L L . L . L H . L H .";
  // Pattern 2 falls on bars 4 and 12 and pattern 1 on bars 8 and 16, so the drums mark the end of
  // each four-bar phrase.
  song.tracks.push_back(Drums(
      {"K+h . h . S+h . h . k+h . k+h . S+h . h h",
       "K+h . h . S+h . h k . k+h . s S . s S",
       "K+o . h . S+h . h . k+h . k+h . S+h . c+h h"},
      "0002000100020001", 0.9f));
  // The digits follow the chords: 0123 is Am F C G and 0134 is Am F G E. The arp and the pad use
  // the same order, so a changed chord has to be changed in all three.
  song.tracks.push_back(Tone(
      "bass", Pluck(Waveform::Saw, 500.f, 4.f), 0.8f, 0.f,
      {BassBar("A1", "A2", drive), BassBar("F1", "F2", drive), BassBar("C2", "C3", drive),
       BassBar("G1", "G2", drive), BassBar("E1", "E2", drive)},
      "0123013401230134"));
  Track arp = Tone("arp", Pluck(Waveform::Square, 2500.f, 1.5f), 0.3f, 0.35f,
                   {Arp({"A4", "C5", "E5", "A5", "E5", "C5"}), Arp({"F4", "A4", "C5", "F5", "C5", "A4"}),
                    Arp({"E4", "G4", "C5", "E5", "C5", "G4"}), Arp({"D4", "G4", "B4", "D5", "B4", "G4"}),
                    Arp({"E4", "G#4", "B4", "E5", "B4", "G#4"})},
                   "0123013401230134");
  arp.echoSteps = 3;
  arp.echoFeedback = 0.3f;
  arp.echoMix = 0.35f;
  song.tracks.push_back(arp);
  song.tracks.push_back(Tone("pad", Pad(Waveform::Saw, 1400.f), 0.22f, -0.3f,
                             {Held("A3+C4+E4"), Held("F3+A3+C4"), Held("G3+C4+E4"),
                              Held("G3+B3+D4"), Held("G#3+B3+E4")},
                             "0123013401230134"));
  // The eight dots keep the lead out of the first half. Its last pattern ends in four rests, which
  // leaves a breath before the loop starts again.
  Track lead = Tone("lead", Lead(Waveform::Square, 4000.f), 0.45f, -0.1f,
                    {"E5 - - . A5 - - . G5 - E5 - C5 - D5 -",
                     "C5 - - . F5 - - . E5 - C5 - A4 - C5 -",
                     "G4 - C5 - E5 - G5 - - - E5 - G5 - A5 -",
                     "B5 - - - A5 - G5 - D5 - - - B4 - D5 -",
                     "A5 - - . G5 - F5 - E5 - - . C5 - - .",
                     "D5 - E5 - F5 - G5 - A5 - B5 - C6 - D6 -",
                     "B5 - - - G#5 - - - E5 - - - . . . ."},
                    "........01230456");
  lead.echoSteps = 3;
  lead.echoFeedback = 0.25f;
  lead.echoMix = 0.25f;
  song.tracks.push_back(lead);
  return RenderSong(song);
}

ClipPtr BuildMusicDark() {
  // 96 BPM in D minor, heavy and sparse: Dm Dm Bb A | Dm Dm Gm A.
  Song song = NewSong("music_dark", 96.f, 8);
  const char* pulse = "L - . L . L . L L - . L . H . L";
  song.tracks.push_back(Drums({"K . h . . . h . S . h . . k h .",
                               "K . h . . . h k S . h . k . S+o s"},
                              "00010001", 0.85f));
  // Flats are written as sharps, so Bb appears as A#. Each note opens the low-pass at 260 * (1 +
  // 3) = 1040 Hz.
  song.tracks.push_back(Tone("bass", Pluck(Waveform::Saw, 260.f, 3.f), 1.f, 0.f,
                             {BassBar("D1", "D2", pulse), BassBar("A#0", "A#1", pulse),
                              BassBar("A0", "A1", pulse), BassBar("G0", "G1", pulse)},
                             "00120032"));
  song.tracks.push_back(Tone("pad", Pad(Waveform::Saw, 700.f), 0.35f, 0.2f,
                             {Held("D3+F3+A3"), Held("A#2+D3+F3"), Held("A2+C#3+E3"),
                              Held("G2+A#2+D3")},
                             "00120032"));
  // The bell rests in bars 2, 4 and 6. In bar 8 pattern 1 falls from D5 to C#5, the third of the A
  // chord beneath it.
  Track bell = Tone("bell", Lead(Waveform::Sine, 0.f), 0.4f, -0.3f,
                    {"A4 - - - . . . . F4 - - - E4 - - -", ". . . . D5 - - - . . C#5 - - - . .",
                     "A4 - - - . . . . A#4 - - - G4 - - -"},
                    "0.1.0.21");
  // Replaces the lead's envelope: the low sustain and long release let the note ring away instead
  // of holding steady.
  bell.instrument.envelope = {0.01f, 0.5f, 0.3f, 0.6f};
  bell.echoSteps = 6;
  bell.echoFeedback = 0.4f;
  bell.echoMix = 0.4f;
  song.tracks.push_back(bell);
  return RenderSong(song);
}

ClipPtr BuildMusicRetro() {
  // 140 BPM chip-tune in C: C Am F G, a square lead over a triangle bass.
  Song song = NewSong("music_retro", 140.f, 16);
  song.swing = 0.1f;
  const char* hop = "L . H . L . H . L . H . L H L H";
  song.tracks.push_back(Drums({"K . h . S . h . K . h h S . h .",
                               "K . h . S . h . K . h . S S S S"},
                              "0000000100000001", 0.7f));
  // The default cutoff of 0 leaves the triangle unfiltered, and the shorter gate below separates
  // the notes.
  Instrument tri;
  tri.waveform = Waveform::Triangle;
  tri.envelope = {0.002f, 0.05f, 0.9f, 0.02f};
  tri.gateFraction = 0.8f;
  song.tracks.push_back(Tone("bass", tri, 0.9f, 0.f,
                             {BassBar("C2", "C3", hop), BassBar("A1", "A2", hop),
                              BassBar("F1", "F2", hop), BassBar("G1", "G2", hop)},
                             "0123012301230123"));
  Instrument chip = Lead(Waveform::Square, 0.f);
  chip.pulseWidth = 0.25f;
  chip.envelope = {0.002f, 0.08f, 0.6f, 0.04f};
  // Patterns 0 to 3 form one tune and 4 to 7 another, each played twice over the same four chords.
  Track lead = Tone("lead", chip, 0.45f, 0.f,
                    {"E5 - G5 - C6 - G5 - E5 - D5 - C5 - D5 -",
                     "E5 - - - A5 - - - G5 - E5 - C5 - - -",
                     "F5 - A5 - C6 - A5 - G5 - F5 - E5 - F5 -",
                     "G5 - - - D5 - - - G5 - A5 - B5 - - -",
                     "C6 - B5 - A5 - G5 - E5 - G5 - A5 - G5 -",
                     "E5 - C5 - E5 - A5 - - - G5 - E5 - - -",
                     "F5 - - - A5 - C6 - D6 - C6 - A5 - F5 -",
                     "G5 - - - - - - - G5 A5 B5 C6 D6 - - -"},
                    "0123012345674567");
  lead.echoSteps = 2;
  lead.echoFeedback = 0.2f;
  lead.echoMix = 0.2f;
  song.tracks.push_back(lead);
  // Copied from chip, so it keeps the quick envelope; the narrower pulse sets it apart from the
  // lead.
  Instrument thin = chip;
  thin.pulseWidth = 0.125f;
  song.tracks.push_back(Tone("arp", thin, 0.2f, 0.4f,
                             {Arp({"C4", "E4", "G4", "C5"}), Arp({"A3", "C4", "E4", "A4"}),
                              Arp({"F3", "A3", "C4", "F4"}), Arp({"G3", "B3", "D4", "G4"})},
                             "0123012301230123"));
  return RenderSong(song);
}

ClipPtr BuildMusicMenu() {
  // 88 BPM, soft and warm: Fmaj7 Em7 Dm7 Bbmaj7.
  Song song = NewSong("music_menu", 88.f, 8);
  song.swing = 0.15f;
  song.peak = 0.7f;
  song.tracks.push_back(Drums({"k . h . . . h . k . h . . . h h", "k . h . . . h . k . h . c . h o"},
                              "00010001", 0.45f));
  Instrument warm;
  warm.waveform = Waveform::Sine;
  warm.envelope = {0.01f, 0.3f, 0.6f, 0.2f};
  // Counting from 0, the octave on step 10 lands together with the second strike of the keys.
  const char* lazy = "L - - - - - . L - - H - . . L .";
  song.tracks.push_back(Tone("bass", warm, 0.9f, 0.f,
                             {BassBar("F1", "F2", lazy), BassBar("E1", "E2", lazy),
                              BassBar("D1", "D2", lazy), BassBar("A#0", "A#1", lazy)},
                             "01230123"));
  // Starts from the pad for its detune and full gate, then takes a fast attack and a long decay so
  // that the chords sound struck.
  Instrument keys = Pad(Waveform::Triangle, 2500.f);
  keys.envelope = {0.02f, 0.8f, 0.4f, 0.6f};
  song.tracks.push_back(Tone("keys", keys, 0.35f, -0.25f,
                             {"F3+A3+C4+E4 - - - - - - - . . F3+A3+C4+E4 - - - - -",
                              "E3+G3+B3+D4 - - - - - - - . . E3+G3+B3+D4 - - - - -",
                              "D3+F3+A3+C4 - - - - - - - . . D3+F3+A3+C4 - - - - -",
                              "A#2+D3+F3+A3 - - - - - - - . . A#2+D3+F3+A3 - - - - -"},
                             "01230123"));
  // Four silent bars let the chords go round once before the tune enters.
  Track melody = Tone("melody", Lead(Waveform::Sine, 0.f), 0.4f, 0.25f,
                      {"C5 - - - A4 - - - G4 - E4 - - - - -", "B4 - - - G4 - - - E4 - D4 - - - - -",
                       "A4 - - - F4 - C5 - - - A4 - - - - -", "D5 - - - C5 - - - A4 - - - - - - -"},
                      "....0123");
  melody.echoSteps = 3;
  melody.echoFeedback = 0.35f;
  melody.echoMix = 0.35f;
  song.tracks.push_back(melody);
  return RenderSong(song);
}

}  // namespace pursuit::synth
