// The record challenges checked at every game over: each car's rule at its
// limit and just short of it, from the car records, the stored counters, the
// stage highscores and the run itself; the order in which one unlock feeds the
// next; and the unlock itself.
#include <functional>
#include <string>

#include "progress/zq_data.h"
#include "progress_world.h"

namespace pursuit {
namespace {

// Each test calls Boot, writes its facts straight into the car records, prefs or stage statistics,
// and then calls Check. The helpers bypass normal play, so a case can set one number exactly at a
// limit without touching the others.
class UnlockRulesTest : public testing::ProgressWorld {
 public:
  // The game-over check with this run's numbers, on `stage`.
  struct Run {
    // No case here sets the run's own time or distance, so both reach UnlockQuery as 0. Time and
    // distance rules are met through stored records instead.
    float time = 0.f;
    int crashes = 0;
    float dist = 0.f;
    int items = 0;
    // The case labels tie 1 to WINTER, 2 to the woods and 7 to ROUNDS. A run that names no stage
    // is checked on stage 0.
    int stage = 0;
  };
  // StageIndex is written before the query so that the rules see the run's stage. A case has to
  // return its stage in Run, because a StageIndex it stored itself would be overwritten here.
  void Check(const Run& run) {
    Prefs::SetInt("StageIndex", run.stage);
    general().UnlockQuery(run.time, run.crashes, run.dist, run.items, false);
  }
  // The first n cars of the catalogue, past OG, with this time or distance record.
  void Times(int n, float seconds) {
    // Starting at index 1 leaves OG's record alone. There is no bounds check, so n must stay below
    // the number of catalogue names; the largest n used here is 30.
    for (int i = 1; i <= n; ++i) car(std::string(ZQData::carNames[i])).timeRecord = seconds;
  }
  void Distances(int n, float metres) {
    for (int i = 1; i <= n; ++i) car(std::string(ZQData::carNames[i])).distanceRecord = metres;
  }
  // The whole total goes on one car, so the sum over the cars equals it while the others have no
  // games.
  void Games(int total) { car("OG").games = total; }
  // n cars at the limit, or n - 1 at it and one just short.
  void TimesAt(int n, float seconds, bool reached) {
    Times(n, seconds);
    // Lowering car n after the loop leaves n - 1 cars at the limit. TimesAt(2, 30.f, false) gives
    // the first car 30 s and the second 29.999 s, so a rule that needs two cars must stay shut.
    if (!reached) car(std::string(ZQData::carNames[n])).timeRecord = seconds - 0.001f;
  }
  void DistancesAt(int n, float metres, bool reached) {
    Distances(n, metres);
    // Floats near 2000 lie about 0.0001 apart, so taking away 0.01 really lands below the limit
    // and is not rounded back to it.
    if (!reached) car(std::string(ZQData::carNames[n])).distanceRecord = metres - 0.01f;
  }
};

struct RuleCase {
  // Must match the car's key exactly. An unknown name reads as locked, so a misspelt row would
  // pass its short half and fail at the limit.
  const char* car;
  // Sets the records at the rule's limit (reached) or just short of it, and
  // returns the run the check is made for.
  std::function<UnlockRulesTest::Run(UnlockRulesTest&, bool reached)> set;
};

// The macro is variadic because braces do not shield commas from the preprocessor. A body such as
// { return Run{.items = 10, .stage = 2}; } arrives as two arguments, and __VA_ARGS__ joins them
// again.
#define RULE(...) [](UnlockRulesTest & t, bool reached) -> UnlockRulesTest::Run __VA_ARGS__

// Both sides of a limit are tried so that a rule that opens too early fails as surely as one that
// never opens. The row's own car is the one asserted, and others may open beside it: COUPE's five
// cars at 45 s also satisfy MUSCLE's 20 s.
TEST_F(UnlockRulesTest, EveryRecordChallengeUnlocksAtItsLimitAndNotJustShortOfIt) {
  Boot();
  // CLASSIC splits its distance over two cars to show that odometers are added up: 600000 + 400000
  // opens it, 600000 + 399999 = 999999 does not. KYBER, KORBEN and COURI3R share one stage record
  // with limits of 90, 60 and 30 s, so 59.99 must keep KORBEN shut although COURI3R's limit is
  // passed.
  const RuleCase cases[] = {
      {"RALLY", RULE({ return Run{.crashes = reached ? 150 : 149}; })},
      {"PICKUP", RULE({ return Run{.items = reached ? 10 : 9}; })},
      {"MUSCLE", RULE({
         t.TimesAt(1, 20.f, reached);
         return Run{};
       })},
      {"HEARSE", RULE({
         t.TimesAt(2, 30.f, reached);
         return Run{};
       })},
      {"GROOVEBUS", RULE({
         t.DistancesAt(1, 1000.f, reached);
         return Run{};
       })},
      {"RICKSHAW", RULE({
         t.TimesAt(1, 90.f, reached);
         return Run{};
       })},
      {"SEDAN", RULE({
         t.car("HEARSE").timeRecord = reached ? 45.f : 44.999f;
         return Run{};
       })},
      {"COUPE", RULE({
         t.TimesAt(5, 45.f, reached);
         return Run{};
       })},
      {"BEAST", RULE({
         t.Games(reached ? 1000 : 999);
         return Run{};
       })},
      {"SUPER", RULE({
         t.TimesAt(10, 60.f, reached);
         return Run{};
       })},
      {"TRUCK", RULE({
         t.DistancesAt(1, 2000.f, reached);
         return Run{};
       })},
      {"TAXI", RULE({
         t.TimesAt(15, 60.f, reached);
         return Run{};
       })},
      {"POLICE", RULE({
         t.TimesAt(3, 90.f, reached);
         return Run{};
       })},
      {"BULLDOZER", RULE({
         t.Games(reached ? 1500 : 1499);
         return Run{};
       })},
      {"AMBULANCE", RULE({
         Prefs::SetInt("MedkitsFound", reached ? 10 : 9);
         return Run{};
       })},
      {"FROG", RULE({
         t.TimesAt(20, 45.f, reached);
         return Run{};
       })},
      {"CLASSIC", RULE({
         t.car("OG").odometer = 600000;
         t.car("MUSCLE").odometer = reached ? 400000 : 399999;
         return Run{};
       })},
      {"SAFARI", RULE({
         Prefs::SetInt("SnowmanCount", reached ? 30 : 29);
         return Run{};
       })},
      {"COUNTRYMAN", RULE({ return Run{.items = reached ? 10 : 9, .stage = 2}; })},
      {"ROD", RULE({
         t.car("LOWRIDER").timeRecord = reached ? 60.f : 59.99f;
         return Run{};
       })},
      {"BUGSIE", RULE({
         Prefs::SetInt("MissilesLaunched", reached ? 50 : 49);
         return Run{};
       })},
      {"GATO", RULE({
         t.car("BULLDOZER").timeRecord = reached ? 90.f : 89.99f;
         return Run{};
       })},
      {"TYYNE", RULE({
         t.TimesAt(30, 60.f, reached);
         return Run{};
       })},
      {"LOWRIDER", RULE({
         Prefs::SetFloat("BestTime_woods", reached ? 90.f : 89.99f);
         return Run{};
       })},
      {"OTO", RULE({
         Prefs::SetFloat("BestTime_desert", reached ? 90.f : 89.99f);
         return Run{};
       })},
      {"SCREAM", RULE({
         Prefs::SetFloat("BestTime_carshop", reached ? 90.f : 89.99f);
         return Run{};
       })},
      {"EXPLORER", RULE({
         Prefs::SetFloat("BestTime_ruins", reached ? 90.f : 89.99f);
         return Run{};
       })},
      {"UFO", RULE({
         Prefs::SetInt("WarpZoneWins", reached ? 50 : 49);
         return Run{};
       })},
      {"GUMBOLE", RULE({
         Prefs::SetInt("WarpZoneWins", reached ? 10 : 9);
         return Run{};
       })},
      {"THINK3R", RULE({
         Prefs::SetInt("WarpZoneWins", reached ? 1 : 0);
         return Run{};
       })},
      {"KUATO", RULE({
         Prefs::SetInt("BestItemCount6", reached ? 10 : 9);
         return Run{.stage = 3};
       })},
      {"H44G4", RULE({
         t.TimesAt(20, 60.f, reached);
         return Run{};
       })},
      {"N3ON", RULE({
         t.car("BUGSIE").timeRecord = reached ? 60.f : 59.99f;
         return Run{};
       })},
      {"T1TAN", RULE({
         t.car("TRUCK").timeRecord = reached ? 90.f : 89.99f;
         return Run{};
       })},
      {"ST4RDOM", RULE({
         t.car("CLASSIC").timeRecord = reached ? 90.f : 89.99f;
         return Run{};
       })},
      {"N4NO", RULE({
         Prefs::SetInt("RocketHouseCount", reached ? 5 : 4);
         return Run{};
       })},
      {"CONT41N3R", RULE({
         t.DistancesAt(5, 1000.f, reached);
         return Run{};
       })},
      {"MURPHY", RULE({
         t.Games(reached ? 2000 : 1999);
         return Run{};
       })},
      {"KYBER", RULE({
         Prefs::SetFloat("BestTime_future", reached ? 90.f : 89.99f);
         return Run{};
       })},
      {"KORBEN", RULE({
         Prefs::SetFloat("BestTime_future", reached ? 60.f : 59.99f);
         return Run{};
       })},
      {"COURI3R", RULE({
         Prefs::SetFloat("BestTime_future", reached ? 30.f : 29.99f);
         return Run{};
       })},
      {"TWENNY", RULE({
         t.Games(reached ? 20 : 19);
         return Run{};
       })},
      {"LOUDER", RULE({
         t.car("TWENNY").odometer = reached ? 2022 : 2021;
         return Run{};
       })},
      {"RAT RACER", RULE({
         t.car("LOUDER").timeRecord = reached ? 60.f : 59.99f;
         return Run{};
       })},
  };
  for (const RuleCase& c : cases) {
    for (bool reached : {false, true}) {
      SCOPED_TRACE(std::string(c.car) + (reached ? " at its limit" : " just short"));
      // Each half needs a clean slate, because unlocks outlast a check. BEAST's 1000 games also
      // meet TWENNY's limit of 20, so without the reset TWENNY would already be open when its
      // 19-game half runs.
      Prefs::DeleteAll();
      general().CreateCarDataDictionary();
      // Eight blank entries cover stage indexes 0 to 7, and 7 is the highest used in these tests.
      scores().statistiikka.assign(8, Statistiikka{});
      // The argument is evaluated first, so the row's records are in place before Check starts the
      // query.
      Check(c.set(*this, reached));
      EXPECT_EQ(general().isUnlocked(c.car), reached);
    }
  }
}

// These cases separate the stage from the number: a value that is high enough must still fail on
// the wrong stage, and a stored record can stand in for a weak run.
TEST_F(UnlockRulesTest, StageConditionsAndTheOtherRoutes) {
  struct Case {
    const char* what;
    const char* car;
    std::function<Run(UnlockRulesTest&)> set;
    bool unlocked;
  };
  Boot();
  const Case cases[] = {
      {"150 crashes on ROUNDS", "RALLY", [](auto&) { return Run{.crashes = 150, .stage = 7}; },
       false},
      {"150 crashes on WINTER", "RALLY", [](auto&) { return Run{.crashes = 150, .stage = 1}; },
       true},
      {"10 powerups on ROUNDS", "PICKUP", [](auto&) { return Run{.items = 10, .stage = 7}; },
       false},
      {"woods record of 10 on a weak woods run", "COUNTRYMAN",
       [](auto&) {
         // The run brings 2 items, far short of 10, so the unlock has to come from the stored
         // woods record.
         Prefs::SetInt("BestItemCount2", 10);
         return Run{.items = 2, .stage = 2};
       },
       true},
      {"woods record of 10 on another stage", "COUNTRYMAN",
       [](auto&) {
         // Both the record of 10 and the run's 12 items would be enough in the woods. Stage 1
         // alone keeps the car locked.
         Prefs::SetInt("BestItemCount2", 10);
         return Run{.items = 12, .stage = 1};
       },
       false},
      {"MUSCLE by a stage highscore of 20 s", "MUSCLE",
       [](UnlockRulesTest& t) {
         // No car has a record here and the run is on stage 0, so this shows that a highscore from
         // a different stage, 4, is accepted too.
         t.scores().setHighscore(4, 20.f);
         return Run{};
       },
       true},
      {"MUSCLE by a stage highscore just short", "MUSCLE",
       [](UnlockRulesTest& t) {
         t.scores().setHighscore(4, 19.99f);
         return Run{};
       },
       false},
      {"20 games, but on ROUNDS", "TWENNY",
       [](UnlockRulesTest& t) {
         // Twenty games open TWENNY on stage 0 in the table above, so the refusal here comes from
         // the stage.
         t.Games(20);
         return Run{.stage = 7};
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Prefs::DeleteAll();
    general().CreateCarDataDictionary();
    scores().statistiikka.assign(8, Statistiikka{});
    Check(c.set(*this));
    EXPECT_EQ(general().isUnlocked(c.car), c.unlocked);
  }
}

TEST_F(UnlockRulesTest, AnUnlockCountsForTheLaterRulesOfTheSameCheck) {
  Boot();
  // HEARSE's own record already 45 s: HEARSE opens first (two cars at 30 s),
  // then SEDAN; TWENNY's 2022 m make LOUDER follow TWENNY at once.
  car("OG").timeRecord = 50.f;
  // HEARSE is still locked when it gets this record, yet the record counts twice: with OG's 50 s
  // it makes the two cars at 30 s that open HEARSE, and it then meets SEDAN's 45 s.
  car("HEARSE").timeRecord = 45.f;
  Games(20);
  car("TWENNY").odometer = 2022;
  // A single call is the point. If the rules judged a snapshot taken before the check, SEDAN and
  // LOUDER would have to wait for another game over.
  Check({});
  for (const char* name : {"MUSCLE", "HEARSE", "SEDAN", "TWENNY", "LOUDER"}) {
    EXPECT_TRUE(general().isUnlocked(name)) << name;
  }
  // Five cars are named above and one was open beforehand, so a count of 6 also shows that nothing
  // else slipped open.
  EXPECT_EQ(general().unlockedCount(), 6);
  EXPECT_EQ(Prefs::GetString("UnlockedSomething"), "LOUDER") << "the last unlock is the notice";
}

TEST_F(UnlockRulesTest, UnlockSetsTheNoticeOnceAndIgnoresUnknownCars) {
  Boot();
  // A nonzero start value makes a reset or an increment visible.
  Prefs::SetInt("mainosCounter", 2);
  general().Unlock("SUV");
  EXPECT_TRUE(general().isUnlocked("SUV"));
  EXPECT_EQ(Prefs::GetString("UnlockedSomething"), "SUV");
  EXPECT_EQ(Prefs::GetInt("mainosCounter"), 2) << "no advertising manager in this world";
  // The marker replaces SUV, so a second write of the notice would show up as SUV again.
  Prefs::SetString("UnlockedSomething", "OTHER");
  general().Unlock("SUV");
  EXPECT_EQ(Prefs::GetString("UnlockedSomething"), "OTHER") << "an unlocked car changes nothing";
  const int before = general().unlockedCount();
  general().Unlock("NO SUCH CAR");
  EXPECT_EQ(general().unlockedCount(), before);
  // Asking about an unknown name has to answer false even after Unlock was called with it.
  EXPECT_FALSE(general().isUnlocked("NO SUCH CAR"));
}

TEST_F(UnlockRulesTest, TeippiOpensMuscleOnlyFromATwentySecondHighscore) {
  Boot();
  scores().setHighscore(0, 19.5f);
  general().Teippi();
  EXPECT_FALSE(general().isUnlocked("MUSCLE"));
  // The 19.5 s stays on stage 0 while stage 3 reaches 20 s, so one qualifying stage is enough and
  // the weaker one does not block it.
  scores().setHighscore(3, 20.f);
  general().Teippi();
  EXPECT_TRUE(general().isUnlocked("MUSCLE"));
  EXPECT_FALSE(Prefs::HasKey("UnlockedSomething")) << "no notice for this route";
}

}  // namespace
}  // namespace pursuit
