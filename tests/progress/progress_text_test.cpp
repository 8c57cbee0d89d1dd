// What a locked car shows in the car menu: its challenge and the player's
// progress towards it, in the counts and units the challenge speaks of.
#include <string>

#include "progress_world.h"

namespace pursuit {
namespace {

class ProgressTextTest : public testing::ProgressWorld {};

TEST_F(ProgressTextTest, EachChallengeShowsItsOwnProgress) {
  // Boot must come first: car() and general() reach the managers through their instances, which
  // Boot creates.
  Boot();
  // 61.5 seconds passes the 60 second mark but not 90, so TYYNE counts one car and POLICE none.
  // HEARSE's 12.25 counts for neither.
  car("OG").timeRecord = 61.5f;
  car("OG").distanceRecord = 1234.5f;
  // Odometers are in metres. The sum with TWENNY is 1501999, shown as 1502 KM, so the total is
  // rounded, not cut.
  car("OG").odometer = 1500000;
  car("OG").games = 1;
  car("HEARSE").timeRecord = 12.25f;
  car("TWENNY").odometer = 1999;
  Prefs::SetInt("BestCrashCount", 77);
  Prefs::SetInt("MissilesLaunched", 12);
  Prefs::SetInt("WarpZoneWins", 3);
  // One minute and 23.456 seconds, shown to hundredths as 01:23.46.
  Prefs::SetFloat("BestTime_woods", 83.456f);
  // The leading blank line belongs to the progress text, which follows the challenge directly in
  // the car menu.
  const std::string head = "\n\n<color=#BBBBBB>";
  struct Case {
    const char* car;
    std::string text;
  };
  const Case cases[] = {
      {"MUSCLE", head + "CURRENT STATUS\nBEST TIME: 61.5 SECONDS</color>"},
      // One car at 60 s: singular, whatever else has 90 s.
      {"TYYNE", head + "CURRENT STATUS\n1 CAR HAVE SURVIVED 60 SECONDS</color>"},
      {"POLICE", head + "CURRENT STATUS\n0 CARS HAVE SURVIVED 90 SECONDS</color>"},
      {"GROOVEBUS", head + "CURRENT STATUS\nLONGEST DRIVE: 1234.5 METERS</color>"},
      {"SEDAN", head + "CURRENT STATUS\nHEARSE HAS SURVIVED: 12.25 SECONDS</color>"},
      {"RALLY", head + "CURRENT STATUS\nMOST CRASHES: 77</color>"},
      {"BULLDOZER", head + "CURRENT STATUS\n1 GAME PLAYED</color>"},
      {"BEAST", head + "CURRENT STATUS\n1 GAMES PLAYED</color>"},
      // Every car's odometer: OG's 1500 km and TWENNY's 1999 m.
      {"CLASSIC", head + "CURRENT STATUS\nTOTAL DISTANCE DRIVEN: 1502 KM</color>"},
      {"BUGSIE", head + "CURRENT STATUS\nMISSILES LAUNCHED: 12/50</color>"},
      {"GUMBOLE", head + "CURRENT STATUS\n3/10</color>"},
      {"LOWRIDER", head + "WOODS RECORD\n01:23.46</color>"},
      {"LOUDER", head + "CURRENT STATUS\n1999 METERS</color>"},
      {"CONT41N3R", head + "CURRENT STATUS\n1/5</color>"},
      // Challenges that are events in the world have no progress.
      {"HEAVY VAN", ""},
      {"ULTRA", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.car);
    // DynamicUnlockInfo takes no car and answers for the selected one, so the selection has to
    // come before it.
    general().selectCar(c.car);
    EXPECT_EQ(general().DynamicUnlockInfo(), c.text);
  }
}

TEST_F(ProgressTextTest, TheCarMenuShowsChallengeAndProgressForLockedCarsOnly) {
  Boot();
  general().selectCar("RICKSHAW");
  EXPECT_EQ(general().getCurrentCarSpecs(),
            "LOCKED\n\nSURVIVE 90 SECONDS\n\n<color=#BBBBBB>CURRENT STATUS\nBEST TIME: 0 "
            "SECONDS</color>");
  general().selectCar("HEAVY VAN");
  // Without progress the text ends with the challenge, leaving no blank line or empty colour tag
  // behind.
  EXPECT_EQ(general().getCurrentCarSpecs(), "LOCKED\n\nSURVIVE\nTHE ZARVOCALYPSE");
  general().Unlock("RICKSHAW");
  general().selectCar("RICKSHAW");
  const std::string specs = general().getCurrentCarSpecs();
  // rfind with position 0 can match only at the start, so a result of 0 means the text begins with
  // this prefix.
  EXPECT_EQ(specs.rfind("HIGH SCORE: ", 0), 0u) << specs;
  EXPECT_EQ(specs.find("CURRENT STATUS"), std::string::npos);
}

TEST_F(ProgressTextTest, CarMedalsFollowTheCarGoalsAndAreNoneForALockedCar) {
  Boot();
  struct Case {
    float seconds;
    int medal;
  };
  // The medal is the number of goals reached, at 30, 60, 120, 240 and 480 seconds. Reaching a goal
  // exactly is enough: 59.99 gives 1 and 60 gives 2.
  const Case cases[] = {{0.f, 0},   {29.99f, 0}, {30.f, 1},  {59.99f, 1}, {60.f, 2},
                        {120.f, 3}, {239.f, 3},  {240.f, 4}, {479.f, 4},  {480.f, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(general().getCurrentGameMedal(c.seconds), c.medal);
    // getCurrentGameMedal judges the seconds passed in, while getCurrentCarMedal uses the selected
    // car's timeRecord, so the record is set first.
    car("OG").timeRecord = c.seconds;
    general().selectCar("OG");
    EXPECT_EQ(general().getCurrentCarMedal(), c.medal);
    // The locked SUV gets the same record, so from 30 seconds on only the lock explains its 0.
    car("SUV").timeRecord = c.seconds;
    general().selectCar("SUV");
    EXPECT_EQ(general().getCurrentCarMedal(), 0) << "locked";
  }
}

}  // namespace
}  // namespace pursuit
