// The car directory: creation, the start-up update, selection and records.
#include "general_manager_fixture.h"
#include "engine/input/screen.h"
#include "progress/zq_data.h"

namespace pursuit {
namespace {

using GeneralManagerTest = testing::StoredDataFixture;

// Boot runs one frame, so the directory is already filled when the test looks at it. Index 62 is
// the last car and 63 is one past the end, where the name lookup answers with question marks
// instead of failing.
TEST_F(GeneralManagerTest, AFreshDirectoryHoldsEveryCarWithOnlyOgUnlocked) {
  GeneralManager& gm = Boot();
  ASSERT_TRUE(gm.cars);
  EXPECT_EQ(gm.getTotalCarCount(), ZQData::kCarCount);
  EXPECT_EQ(UnlockCount(&*gm.cars), 1);
  EXPECT_TRUE(gm.isUnlocked("OG"));
  EXPECT_EQ(gm.cars->Find("MUSCLE")->unlockDescription, "LOCKED\n\nSURVIVE 20 SECONDS");
  EXPECT_EQ(gm.cars->Find("HEAVY VAN")->unlockDescription, "LOCKED\n\nSURVIVE\nTHE ZARVOCALYPSE");
  EXPECT_EQ(gm.getCarName(62), "LOUDER");
  EXPECT_EQ(gm.getCarName(63), "???");
}

// The directory is damaged by hand and the update is run a second time. The count comes out even
// because LOUDER is added back and OLDIE is taken out.
TEST_F(GeneralManagerTest, UpdateRepairsAnOldDirectory) {
  GeneralManager& gm = Boot();
  CarDirectory& cars = *gm.cars;
  cars.Remove("LOUDER");                     // a car newer than the save
  // 40 and 41 lie within the valid range, so a plain range check would not notice them. The update
  // has to restore 3 and 5 for these two cars.
  cars.Find("SEDAN")->index = 40;            // the two known index faults
  cars.Find("GROOVEBUS")->index = 41;
  cars.Find("HEAVY VAN")->unlockDescription = "LOCKED\n\nSURVIVE THE ZARVOCALYPSE";
  cars.Find("RICKSHAW")->unlockDescription = "kept as stored";  // not refreshed
  cars.Set("OLDIE", CarData(70, "OLDIE", true, "GONE"));
  // Boot has already run the manager's start, so the log is emptied to make sure the message
  // checked below comes from this update.
  lines.clear();
  gm.UpdateCarDataDictionary();
  EXPECT_EQ(gm.getTotalCarCount(), ZQData::kCarCount);
  ASSERT_NE(cars.Find("LOUDER"), nullptr);
  EXPECT_FALSE(cars.Find("LOUDER")->unlocked);
  EXPECT_EQ(cars.Find("SEDAN")->index, 3);
  EXPECT_EQ(cars.Find("GROOVEBUS")->index, 5);
  EXPECT_EQ(cars.Find("HEAVY VAN")->unlockDescription, "LOCKED\n\nSURVIVE\nTHE ZARVOCALYPSE");
  EXPECT_EQ(cars.Find("RICKSHAW")->unlockDescription, "kept as stored");
  EXPECT_FALSE(cars.Contains("OLDIE"));
  EXPECT_TRUE(Logged("Removing obsolete car: OLDIE..."));
}

TEST_F(GeneralManagerTest, BrowsingWrapsAndSavesOnlyOnLockedCars) {
  GeneralManager& gm = Boot();
  // Any file left by the start-up is removed, so that its existence afterwards shows whether a
  // later call saved. Setting the index to 62 must not write it either.
  std::filesystem::remove(SaveFile());
  gm.setCurrentCarIndex(62);
  // With LOUDER unlocked, both ends of the list are unlocked cars: 62 + 1 wraps to 0 and 0 - 1
  // wraps to 62, neither with a save. The next step back reaches 61, which is still locked.
  gm.cars->Find("LOUDER")->unlocked = true;
  gm.browseCars(+1);
  EXPECT_EQ(gm.getCurrentCarIndex(), 0);
  EXPECT_FALSE(std::filesystem::exists(SaveFile())) << "an unlocked car is not saved for";
  gm.browseCars(-1);
  EXPECT_EQ(gm.getCurrentCarIndex(), 62);
  gm.browseCars(-1);
  EXPECT_EQ(gm.getCurrentCarIndex(), 61);
  EXPECT_TRUE(std::filesystem::exists(SaveFile())) << "browsing onto a locked car saves";
  gm.CheckCurrentCarUnlockStatus();
  EXPECT_EQ(gm.getCurrentCarIndex(), 0) << "a locked car is never driven";
}

TEST_F(GeneralManagerTest, SelectionByNameAndIndex) {
  GeneralManager& gm = Boot();
  gm.selectCar("TAXI");
  EXPECT_EQ(gm.getCurrentCarIndex(), 19);
  EXPECT_EQ(gm.getCurrentCarName(), "TAXI");
  gm.selectCar("NO SUCH CAR");
  EXPECT_EQ(gm.getCurrentCarIndex(), 19);
  // An index out of range on either side falls back to 0 and is not clamped to the nearest end, so
  // 63 gives 0 and not 62. An unknown name, by contrast, leaves the selection at 19.
  gm.setCurrentCarIndex(-3);
  EXPECT_EQ(gm.getCurrentCarIndex(), 0);
  gm.setCurrentCarIndex(63);
  EXPECT_EQ(gm.getCurrentCarIndex(), 0);
  EXPECT_FALSE(gm.isUnlocked("NO SUCH CAR"));
  EXPECT_TRUE(Logged("CAR MISSING FROM DICTIONARY: NO SUCH CAR"));
}

TEST_F(GeneralManagerTest, RecordsOfAGame) {
  GeneralManager& gm = Boot();
  EXPECT_EQ(gm.getCurrentCarSpecs(),
            "HIGH SCORE: 00:00.00\nTOTAL TIME: 00:00.00\nCAR CRASH RECORD: 0\nTOTAL CRASHES "
            "CAUSED: 0\nDISTANCE RECORD: 0 METERS\nTOTAL DISTANCE DRIVEN: 0 METERS\nGAMES PLAYED: 0");
  // Totals add up while records keep the larger value: crashes give 12 + 5 = 17 in total with a
  // record of 12, and items 2 + 1 = 3. The final flag counts a special only when true.
  gm.UpdateCarSpecs(40.f, 12, 300.f, 2, true);
  gm.UpdateCarSpecs(40.f, 5, 100.f, 1, false);  // an equal time keeps the record
  // The odometer moves only through this call: it ends at 1500, with nothing added for the 300 and
  // 100 of the two games.
  gm.UpdateMileage(1500);
  const CarData& og = *gm.cars->Find("OG");
  EXPECT_FLOAT_EQ(og.timeRecord, 40.f);
  EXPECT_FLOAT_EQ(og.totalTime, 80.f);
  EXPECT_EQ(og.crashRecord, 12);
  EXPECT_EQ(og.totalCrashCount, 17);
  EXPECT_FLOAT_EQ(og.distanceRecord, 300.f);
  EXPECT_EQ(og.itemsPicked, 3);
  EXPECT_EQ(og.specialsFound, 1);
  EXPECT_EQ(og.games, 2);
  EXPECT_EQ(og.odometer, 1500);
  EXPECT_NE(gm.getCurrentCarSpecs().find("TOTAL DISTANCE DRIVEN: 1.5 KM"), std::string::npos);
}

TEST_F(GeneralManagerTest, UnlockingLeavesTheNotice) {
  GeneralManager& gm = Boot();
  CarData& muscle = *gm.cars->Find("MUSCLE");
  muscle.UnlockMe();
  EXPECT_TRUE(muscle.unlocked);
  EXPECT_EQ(Prefs::GetString("UnlockedSomething"), "MUSCLE");
  // The notice is deleted first, since a key left over from the first unlock would hide whether
  // the second call wrote one.
  Prefs::DeleteKey("UnlockedSomething");
  muscle.UnlockMe();
  EXPECT_FALSE(Prefs::HasKey("UnlockedSomething")) << "an unlocked car leaves no new notice";
}

TEST_F(GeneralManagerTest, OrientationMetricsAndASecondManager) {
  GeneralManager& gm = Boot();
  Screen& screen = world->AddSystem<Screen>(720, 1280);
  // The screen is added after the manager has started, so a frame must pass before the manager's
  // metrics follow it. The same holds after each change of size or orientation below.
  world->Frame(0.0);
  EXPECT_TRUE(gm.isPortrait());
  EXPECT_NEAR(gm.currentOrtho(), 22.f * 1280.f / 720.f, 1e-4f);
  screen.SetSize(1280, 720);
  world->Frame(0.0);
  EXPECT_FALSE(gm.isPortrait());
  EXPECT_FLOAT_EQ(gm.currentPerspective(), 23.625f);
  screen.ForceOrientation(Orientation::Portrait);
  world->Frame(0.0);
  EXPECT_TRUE(gm.isPortrait()) << "a forced orientation wins over the shape";

  world->CreateObject("another").AddComponent<GeneralManager>();
  // The second manager starts on this frame and is gone by its end, leaving the first as the
  // instance.
  world->Frame(0.0);
  EXPECT_EQ(GeneralManager::Instance(), &gm);
  EXPECT_EQ(world->FindObjectsOfType<GeneralManager>().size(), 1u);
  EXPECT_TRUE(Logged("Removing extra GM"));
}

TEST_F(GeneralManagerTest, NetDictionaryWalksLikeDotNet) {
  CarDirectory d;
  d.Set("A", CarData(0, "A", false, ""));
  d.Set("B", CarData(1, "B", false, ""));
  d.Set("C", CarData(2, "C", false, ""));
  // Removing B frees the middle place, D fills it, and the walk goes by place, giving A, D, C. A
  // container that kept insertion order would give A, C, D.
  d.Remove("B");
  d.Set("D", CarData(3, "D", false, ""));  // takes B's freed place
  std::vector<std::string> order;
  d.ForEach([&](const std::string& k, const CarData&) { order.push_back(k); });
  EXPECT_EQ(order, (std::vector<std::string>{"A", "D", "C"}));
}

}  // namespace
}  // namespace pursuit
