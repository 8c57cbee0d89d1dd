/*
 * Renders a song one track at a time: pattern text becomes events, events become copies of
 * ready-made sounds in a mono buffer, and that buffer gets its echo and is panned into the stereo
 * mix. The buffers run past the loop's end so that tails can ring out. Only when all tracks are
 * mixed is the tail folded back and the peak set.
 */
#include "engine/audio/synth/sequencer.h"

#include <array>
#include <cmath>
#include <map>
#include <utility>

#include "engine/audio/synth/drums.h"
#include "engine/audio/synth/pattern.h"
#include "engine/core/log.h"

namespace pursuit::synth {
namespace {

// Long enough for any release and the echoes to die away.
constexpr float kTailSeconds = 3.f;
// Must be larger than any drum number the pattern parser gives, since those numbers index drumHits
// directly.
constexpr int kDrumKinds = 6;

int PatternIndex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'z') return 10 + (c - 'a');
  return -1;
}

// The fraction is kept: 120 bpm with 16 steps a bar gives 5512.5 frames. Callers round only the
// final position, so no error builds up along the song.
double StepFrames(const Song& song) {
  const double beatsPerStep = 4.0 / song.stepsPerBar;
  return 60.0 / song.bpm * beatsPerStep * kSampleRate;
}

// Every event of a track over the whole song, or false after naming a fault.
bool TrackEvents(const Song& song, const Track& track, std::vector<NoteEvent>& events) {
  bool ok = true;
  if (static_cast<int>(track.arrangement.size()) != song.bars) {
    log::Platform("song \"{}\" track \"{}\": arrangement has {} bars, the song {}", song.name,
                  track.name, track.arrangement.size(), song.bars);
    ok = false;
  }
  // Bars past the end of a short arrangement get no events, and surplus characters of a long one
  // are ignored.
  const int bars = std::min<int>(song.bars, static_cast<int>(track.arrangement.size()));
  // Parse the bars as one run of steps so that holds carry across bar lines.
  std::string steps;
  for (int bar = 0; bar < bars; ++bar) {
    const char c = track.arrangement[bar];
    const int p = PatternIndex(c);
    std::string rest;
    // A full bar of rests stands in for a silent or unusable bar; without it every later bar would
    // start too early.
    for (int i = 0; i < song.stepsPerBar; ++i) rest += ". ";
    if (c == '.') {
      steps += rest;
      continue;
    }
    if (p < 0 || p >= static_cast<int>(track.patterns.size())) {
      log::Platform("song \"{}\" track \"{}\": bar {} names pattern '{}', which is missing",
                    song.name, track.name, bar, c);
      ok = false;
      steps += rest;
      continue;
    }
    const std::string& pattern = track.patterns[p];
    if (CountSteps(pattern) != song.stepsPerBar) {
      log::Platform("song \"{}\" track \"{}\": pattern {} has {} steps, a bar has {}", song.name,
                    track.name, p, CountSteps(pattern), song.stepsPerBar);
      ok = false;
      steps += rest;
      continue;
    }
    steps += pattern;
    // Keeps the last token of this bar from running into the first of the next.
    steps += ' ';
  }
  std::string error;
  if (!ParseSteps(steps, track.drums, 0, events, error)) {
    log::Platform("song \"{}\" track \"{}\": cannot read {}", song.name, track.name, error);
    ok = false;
  }
  return ok;
}

// Builds the repeats in their own buffer, so the dry signal is read unchanged. With a feedback of
// 0.5 and a mix of 0.4, a sample of 1 returns as 0.4 after one delay, 0.2 after two and 0.1 after
// three. A delay as long as the buffer adds nothing.
void AddEcho(const Track& track, double stepFrames, Samples& buffer) {
  if (track.echoSteps <= 0 || track.echoMix <= 0.f) return;
  const auto delay = static_cast<size_t>(std::lround(track.echoSteps * stepFrames));
  if (delay == 0 || delay >= buffer.size()) return;
  Samples echo(buffer.size(), 0.f);
  for (size_t i = delay; i < buffer.size(); ++i)
    echo[i] = buffer[i - delay] + track.echoFeedback * echo[i - delay];
  for (size_t i = 0; i < buffer.size(); ++i) buffer[i] += track.echoMix * echo[i];
}

}  // namespace

double SongLength(const Song& song) {
  return static_cast<double>(song.bars) * song.stepsPerBar * StepFrames(song) / kSampleRate;
}

ClipPtr RenderSong(const Song& song) {
  if (song.bpm <= 0.f || song.bars <= 0 || song.stepsPerBar <= 0) {
    log::Platform("song \"{}\": tempo and length must be positive", song.name);
    return nullptr;
  }
  const double stepFrames = StepFrames(song);
  const auto loopFrames =
      static_cast<size_t>(std::llround(song.bars * song.stepsPerBar * stepFrames));
  const size_t total = loopFrames + FramesFor(kTailSeconds);
  const float stepSeconds = static_cast<float>(stepFrames / kSampleRate);

  // Each drum is made once and copied for every hit.
  std::array<Samples, kDrumKinds> drumHits;
  for (int d = 0; d < kDrumKinds; ++d) {
    drumHits[d].assign(FramesFor(DrumLength(static_cast<Drum>(d))), 0.f);
    AddDrum(static_cast<Drum>(d), drumHits[d], 0, 1.f, 1000 + d);
  }

  Samples stereo(total * 2, 0.f);
  Samples mono(total, 0.f);
  std::vector<NoteEvent> events;
  // A note of the same pitch and length always comes out the same (oscillators
  // start at phase 0), so each is made once per track and copied, like the drums.
  std::map<std::pair<int, int>, Samples> notes;
  auto addCopy = [&](const Samples& sound, size_t at, float velocity) {
    // Needs at <= total, or the unsigned subtraction would wrap; the event loop skips later starts
    // before it calls this.
    const size_t len = std::min(sound.size(), total - at);
    for (size_t i = 0; i < len; ++i) mono[at + i] += velocity * sound[i];
  };
  for (const Track& track : song.tracks) {
    events.clear();
    // The key holds neither instrument nor transposition, so notes kept from one track would be
    // wrong for the next.
    notes.clear();
    // The result is not needed here: faults are already logged, and the events that could be read
    // still play.
    TrackEvents(song, track, events);
    std::fill(mono.begin(), mono.end(), 0.f);
    for (const NoteEvent& e : events) {
      // Odd steps, counted from 0, come late: with a swing of 0.25, step 3 starts at 3.25 steps.
      const double swing = (e.step % 2 == 1) ? song.swing : 0.0;
      const auto at = static_cast<size_t>(std::llround((e.step + swing) * stepFrames));
      if (at >= total) continue;
      for (int n : e.notes) {
        if (track.drums) {
          addCopy(drumHits[static_cast<size_t>(n)], at, e.velocity);
          continue;
        }
        // Velocity is not in the key because addCopy applies it; an accented and a plain note
        // share one rendering.
        Samples& note = notes[{n, e.lengthSteps}];
        if (note.empty()) {
          // Seconds the note counts as held: 2 steps of 0.125 s at a gateFraction of 0.5 give
          // 0.125 s.
          const float gate = e.lengthSteps * stepSeconds * track.instrument.gateFraction;
          note.assign(FramesFor(track.instrument.envelope.Length(gate)), 0.f);
          AddNote(track.instrument, NoteHz(static_cast<float>(n + track.transpose)), gate, 1.f,
                  note, 0, static_cast<uint64_t>(n));
        }
        addCopy(note, at, e.velocity);
      }
    }
    AddEcho(track, stepFrames, mono);
    AddPanned(mono, stereo, track.gain, track.pan);
  }
  // Folding comes before the peak is set, because the added tail can make the start of the loop
  // louder.
  WrapTail(stereo, loopFrames, 2);
  NormalizePeak(stereo, song.peak);
  return ToClip(song.name, std::move(stereo), 2);
}

}  // namespace pursuit::synth
