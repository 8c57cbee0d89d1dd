// A replay takes the run its recording was made in; a conflicting option is
// refused rather than quietly giving another game.
#include "app/recorded_run.h"

#include <gtest/gtest.h>

namespace pursuit::app {
namespace {

// Checks how a replay takes over the options of the run it was recorded from. A known set of
// options is turned into a list of name and value texts by RecordedRunFields, and ApplyRecordedRun
// merges that list into the options of the replay, returning false with a message when the two
// disagree or a value cannot be used. One test leaves the options out and expects the recorded
// ones; the other alters either side before the merge and looks for the matching refusal.
RunOptions Recorded() {
  RunOptions o;
  o.seed = 42;
  o.stage = 3;
  o.car = 19;
  // 1/30 has no exact binary or short decimal form, so the == check on the step below holds only
  // if the text carries enough digits to give back the same double.
  o.step = 1.0 / 30.0;
  o.powerup = 17;
  return o;
}

TEST(RecordedRunTest, LeftOutOptionsComeFromTheRecording) {
  RunOptions replay;
  replay.replayFile = "run.txt";
  std::string error;
  ASSERT_TRUE(ApplyRecordedRun(replay, RecordedRunFields(Recorded()), error)) << error;
  EXPECT_EQ(replay.seed, 42u);
  EXPECT_EQ(replay.stage, 3);
  EXPECT_EQ(replay.car, 19);
  EXPECT_EQ(replay.step, 1.0 / 30.0) << "the step survives the text exactly";
  EXPECT_EQ(replay.menu, "");
  EXPECT_EQ(replay.powerup, 17) << "the carried powerup is part of the game replayed";
}

TEST(RecordedRunTest, ConflictingOrDamagedFieldsAreRefused) {
  struct Case {
    const char* what;
    // Lambdas without captures convert to this plain function pointer. Each gets both sides, the
    // replay's options and the recorded fields, and changes the one its case is about.
    void (*change)(RunOptions&, RunFields&);
    const char* says;  // "" : accepted
  };
  // The damaged cases reach fields by position: 0 is the seed, 1 the stage, 3 the step and 5 the
  // powerup. A new field put in front of these in RecordedRunFields would make a case damage the
  // wrong value.
  const Case cases[] = {
      {"the same seed given again",
       [](RunOptions& o, RunFields&) { o.seed = 42, o.seedGiven = true; }, ""},
      {"another seed", [](RunOptions& o, RunFields&) { o.seed = 7, o.seedGiven = true; },
       "--seed 7 conflicts with the recording 'run.txt', which was made with --seed 42"},
      {"another stage", [](RunOptions& o, RunFields&) { o.stage = 1; }, "--stage 1 conflicts"},
      {"another car", [](RunOptions& o, RunFields&) { o.car = 0; }, "--car 0 conflicts"},
      {"another step", [](RunOptions& o, RunFields&) { o.step = 0.01, o.stepGiven = true; },
       "--step 0.01 conflicts"},
      {"a menu the run had not", [](RunOptions& o, RunFields&) { o.menu = "cars"; },
       "--menu cars conflicts"},
      {"a damaged seed", [](RunOptions&, RunFields& f) { f[0].second = "4x2"; }, "damaged seed"},
      {"a stage out of range", [](RunOptions&, RunFields& f) { f[1].second = "9"; },
       "damaged stage"},
      {"a step of nan", [](RunOptions&, RunFields& f) { f[3].second = "nan"; }, "damaged step"},
      {"the same powerup given again", [](RunOptions& o, RunFields&) { o.powerup = 17; }, ""},
      {"another powerup", [](RunOptions& o, RunFields&) { o.powerup = 3; },
       "--powerup 3 conflicts"},
      {"a powerup out of the table", [](RunOptions&, RunFields& f) { f[5].second = "28"; },
       "damaged powerup"},
      {"a field of a later version",
       [](RunOptions&, RunFields& f) {
         // A name that is not known must be passed over, not refused, so the expected text is
         // empty.
         f.push_back({"weather", "rain"});
       },
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunOptions o;
    o.replayFile = "run.txt";
    RunFields fields = RecordedRunFields(Recorded());
    c.change(o, fields);
    std::string error;
    const bool ok = ApplyRecordedRun(o, fields, error);
    // An empty text stands for acceptance: the call must succeed exactly when nothing is expected
    // in the error.
    EXPECT_EQ(ok, *c.says == '\0') << error;
    if (*c.says) {
      EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
  }
}

}  // namespace
}  // namespace pursuit::app
