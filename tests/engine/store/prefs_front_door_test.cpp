// Game code reaches the store through the running world.
#include "engine/core/world.h"
#include "engine/store/prefs.h"
#include "engine/store/prefs_system.h"
#include "engine/store/safe_file.h"
#include "store_test_support.h"

namespace pursuit {
namespace {

using PrefsFrontDoor = testing::TempDirTest;

// Shared by the two situations that have no store: no world at all, and a world without a
// PrefsSystem. Each call must simply return, and each getter must hand back the default it was
// given.
void ExpectDefaultsAndDroppedWrites() {
  Prefs::SetInt("StageIndex", 3);
  Prefs::SetFloat("BestTime", 12.f);
  Prefs::SetString("UnlockedSomething", "MUSCLE");
  Prefs::DeleteKey("StageIndex");
  Prefs::DeleteAll();
  EXPECT_EQ(Prefs::Get(), nullptr);
  EXPECT_EQ(Prefs::GetInt("StageIndex", 7), 7);
  EXPECT_EQ(Prefs::GetFloat("BestTime", 10.f), 10.f);
  EXPECT_EQ(Prefs::GetString("UnlockedSomething", "none"), "none");
  EXPECT_FALSE(Prefs::HasKey("StageIndex"));
  EXPECT_FALSE(Prefs::Save());
  EXPECT_EQ(Prefs::DataPath(), "");
  // The name isn't just appended to the empty data path, since that would give "/carInfo.dat" in
  // the root directory.
  EXPECT_EQ(Prefs::DataFile("/carInfo.dat"), "");
}

TEST_F(PrefsFrontDoor, WithoutAWorldReadsAnswerDefaults) {
  // The current world is global state. One left behind by another test would turn this into a
  // different case, so the test stops here if there is one.
  ASSERT_EQ(World::current(), nullptr);
  ExpectDefaultsAndDroppedWrites();
}

// Dev lines are switched on before anything is dropped, or there would be no line to find. A
// missing store counts as a matter for developers, hence the check that no platform line appears.
TEST_F(PrefsFrontDoor, WithoutAStoreWritesAreDroppedWithADevLine) {
  log::SetDevEnabled(true);
  World world;
  ExpectDefaultsAndDroppedWrites();
  EXPECT_TRUE(Logged("dev", "SetInt(\"StageIndex\") dropped"));
  EXPECT_FALSE(Logged("platform", ""));
  // With nowhere to put it, the save file is refused rather than written to "/".
  EXPECT_FALSE(WriteFileAtomic(Prefs::DataFile("/carInfo.dat"), std::string_view("x")));
}

TEST_F(PrefsFrontDoor, FindsTheWorldsStoreAndDataDirectory) {
  // Neither "data" nor "pursuit" exists yet, so the system has to create both levels. It is given
  // a trailing slash, which DataPath() must drop for the joined paths below to hold a single one.
  const std::string dataDir = Path("data/pursuit");
  {
    World world;
    auto& sys = world.AddSystem<PrefsSystem>(DataDirectory(dataDir + "/"));
    ASSERT_TRUE(sys.dataDirectoryUsable());
    ASSERT_EQ(Prefs::Get(), &sys.store());
    EXPECT_TRUE(Prefs::Get()->persistent());

    // The counter is absent at first and reads as 0, so 1 is stored. The next launch must find
    // that same 1.
    Prefs::SetInt("SnowmanCount", Prefs::GetInt("SnowmanCount") + 1);
    Prefs::SetFloat("BestTime_woods", 95.5f);
    Prefs::SetString("UnlockedSomething", "STAGE");
    Prefs::SetInt("FirstBootDone", 1);
    Prefs::DeleteKey("FirstBootDone");
    EXPECT_TRUE(Prefs::HasKey("UnlockedSomething"));
    EXPECT_FALSE(Prefs::HasKey("FirstBootDone"));
    EXPECT_EQ(Prefs::GetFloat("BestTime_woods"), 95.5f);

    EXPECT_EQ(Prefs::DataPath(), dataDir);
    EXPECT_EQ(Prefs::DataPath() + "/carInfo.dat", dataDir + "/carInfo.dat");
    EXPECT_EQ(Prefs::DataFile("/carInfo.dat"), dataDir + "/carInfo.dat");
    EXPECT_TRUE(WriteFileAtomic(Prefs::DataFile("/carInfo.dat"), std::string_view("save")));
  }
  // The world is gone; the next launch finds the same values.
  EXPECT_EQ(ReadRaw(dataDir + "/carInfo.dat"), "save");
  // This store is opened directly on the directory, after the block has destroyed the world and
  // its store, so the values can come only from disk.
  PrefsStore next(dataDir);
  EXPECT_EQ(next.GetInt("SnowmanCount"), 1);
  EXPECT_EQ(next.GetString("UnlockedSomething"), "STAGE");
  EXPECT_EQ(next.GetFloat("BestTime_woods"), 95.5f);
  EXPECT_FALSE(next.HasKey("FirstBootDone"));
}

// A PrefsSystem built without a directory still offers a working store, so Prefs::Get() isn't null
// here. Only the file side is missing, and DataFile answers with an empty string.
TEST_F(PrefsFrontDoor, MemoryOnlySystemKeepsValuesForTheSession) {
  World world;
  world.AddSystem<PrefsSystem>();
  Prefs::SetInt("TutorialCount", 2);
  EXPECT_EQ(Prefs::GetInt("TutorialCount"), 2);
  EXPECT_FALSE(Prefs::Get()->persistent());
  EXPECT_EQ(Prefs::DataFile("/carInfo.dat"), "");
}

}  // namespace
}  // namespace pursuit
