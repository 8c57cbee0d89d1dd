// The note language of the music: names, holds, chords, accents, drums, faults.
#include <gtest/gtest.h>

#include "engine/audio/synth/instrument.h"
#include "engine/audio/synth/pattern.h"

namespace pursuit::synth {
namespace {

// Tests the parser from single names up to whole lines of steps. ParseSteps turns each token into
// a step and appends NoteEvents whose step counts from the given start; a flag chooses drum
// letters over note names. It reports trouble through its return value and the error text, and
// still yields the good tokens.
TEST(Pattern, NoteNames) {
  struct Case {
    const char* name;
    int midi;  // -1: refused
  };
  // C4 is 60 and an octave is 12, so C-1 is 0 and G9 is 127, the ends of the MIDI range; A9 would
  // be 129.
  const Case cases[] = {{"C4", 60}, {"A4", 69}, {"C#4", 61}, {"Db4", 61}, {"B3", 59}, {"Bb3", 58},
                        {"E1", 28}, {"C-1", 0}, {"G9", 127}, {"A9", -1}, {"H4", -1}, {"C", -1},
                        {"C44", -1}, {"c4", 60}, {"#4", -1}, {"", -1}};
  for (const Case& c : cases) {
    const auto midi = ParseNoteName(c.name);
    if (c.midi < 0) {
      EXPECT_FALSE(midi.has_value()) << c.name;
    } else {
      ASSERT_TRUE(midi.has_value()) << c.name;
      EXPECT_EQ(*midi, c.midi) << c.name;
    }
  }
  EXPECT_FLOAT_EQ(NoteHz(69.f), 440.f);
  // Nine semitones below A4: 440 * 2^(-9/12).
  EXPECT_NEAR(NoteHz(60.f), 261.626f, 1e-3f);
}

TEST(Pattern, HoldsChordsAndAccents) {
  std::vector<NoteEvent> events;
  std::string error;
  ASSERT_TRUE(ParseSteps("C4 - - . - E4+G4! . A4 -", false, 16, events, error)) << error;
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].step, 16);
  EXPECT_EQ(events[0].lengthSteps, 3);  // a hold after a rest holds nothing
  EXPECT_EQ(events[0].notes, std::vector<int>{60});
  EXPECT_FLOAT_EQ(events[0].velocity, 0.8f);
  // Rests and holds take a step each, so the sixth token lands on 16 + 5 = 21.
  EXPECT_EQ(events[1].step, 21);
  EXPECT_EQ(events[1].notes, (std::vector<int>{64, 67}));
  EXPECT_FLOAT_EQ(events[1].velocity, 1.f);
  EXPECT_EQ(events[2].step, 23);
  EXPECT_EQ(events[2].lengthSteps, 2);
  EXPECT_EQ(CountSteps("C4 - - . - E4+G4! . A4 -"), 9);
}

TEST(Pattern, DrumLetters) {
  std::vector<NoteEvent> events;
  std::string error;
  ASSERT_TRUE(ParseSteps("K+h . s - o", true, 0, events, error)) << error;
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].notes,
            (std::vector<int>{static_cast<int>(Drum::Kick), static_cast<int>(Drum::HiHat)}));
  EXPECT_FLOAT_EQ(events[0].velocity, 1.f);  // upper case: accent
  EXPECT_FLOAT_EQ(events[1].velocity, 0.8f);
  EXPECT_EQ(events[1].lengthSteps, 1);  // drums are not held
  EXPECT_EQ(events[2].step, 4);
}

TEST(Pattern, BadTokensAreNamedAndSkipped) {
  std::vector<NoteEvent> events;
  std::string error;
  EXPECT_FALSE(ParseSteps("C4 X9 E4 C4+Q", false, 0, events, error));
  EXPECT_NE(error.find("X9"), std::string::npos) << error;
  // The chord with one bad note is dropped whole, leaving C4 and E4; E4 keeps step 2 because a bad
  // token still takes its step.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].step, 2);
  events.clear();
  EXPECT_FALSE(ParseSteps("k z", true, 0, events, error));
  EXPECT_EQ(events.size(), 1u);
}

}  // namespace
}  // namespace pursuit::synth
