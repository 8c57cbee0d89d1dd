// Which copy of the car directory wins: the save file, the "MySaves" copy, or
// what the manager holds.
#include "general_manager_fixture.h"
#include "progress/nrbf/records.h"
#include "progress/save_records.h"

namespace pursuit {
namespace {

using StoredDataTest = testing::StoredDataFixture;

// Builds car directories with a chosen number of unlocks and of games on OG, which the tests place
// in the save file or under "MySaves" before Boot() picks one. Opening the world again plays a new
// launch: the manager then has only the stored data to go by. Damage is made by writing to the
// file or the key directly, past the manager's own saving. The log lines tell which way a load or
// save went.
SaveData DirectoryWith(int unlocked, int gamesOnOg) {
  GeneralManager scratch;
  scratch.CreateCarDataDictionary();
  // Starts at 1 because a new directory already has one car unlocked. For 3 unlocks the loop opens
  // two more cars and n goes from 1 to 3; for 1 it opens none.
  int n = 1;
  scratch.cars->ForEach([&](const std::string&, CarData& car) {
    if (!car.unlocked && n < unlocked) {
      car.unlocked = true;
      ++n;
    }
  });
  scratch.cars->Find("OG")->games = gamesOnOg;
  return SaveData{*scratch.cars, 0};
}

TEST_F(StoredDataTest, FirstLaunchWritesTheFileAndTheCopy) {
  GeneralManager& gm = Boot();
  EXPECT_TRUE(std::filesystem::exists(SaveFile()));
  auto copy = DecodeSaveDataText(Prefs::GetString("MySaves"));
  ASSERT_TRUE(copy);
  EXPECT_EQ(UnlockCount(&copy->cars), 1);
  EXPECT_TRUE(copy->cars == *gm.cars);
  EXPECT_TRUE(Logged("No save file found, creating new car dir."));
}

TEST_F(StoredDataTest, TheDirectorySurvivesARestart) {
  GeneralManager& gm = Boot();
  gm.cars->Find("TAXI")->unlocked = true;
  // UpdateCarSpecs() takes no car name, so TAXI has to be selected first for the 61.5 to become
  // its record.
  gm.selectCar("TAXI");
  gm.UpdateCarSpecs(61.5f, 3, 120.f, 1, false);
  gm.Save();
  OpenWorld();
  GeneralManager& again = Boot();
  EXPECT_EQ(again.getCurrentCarName(), "TAXI");
  EXPECT_FLOAT_EQ(again.cars->Find("TAXI")->timeRecord, 61.5f);
  EXPECT_TRUE(Logged("Previously saved local file found."));
}

// One stored copy set against a save file that holds 2 unlocks and 5 games on OG in each case.
struct CopyCase {
  const char* name;
  int copyUnlocks, copyGames;
  bool copyWins;
};

TEST_F(StoredDataTest, TheStoredCopyWinsWhenItIsBetter) {
  // Unlocks are compared first and games only settle a tie: 3 unlocks with 0 games beat the file,
  // while 1 unlock with 99 games loses to it. With 2 unlocks on both sides, 5 games win and 4 do
  // not.
  const CopyCase cases[] = {
      {"one more unlock", 3, 0, true},
      {"same unlocks, same games: ties go to the copy", 2, 5, true},
      {"same unlocks, fewer games", 2, 4, false},
      {"fewer unlocks", 1, 99, false},
  };
  for (const CopyCase& c : cases) {
    SCOPED_TRACE(c.name);
    OpenWorld();
    // Removes what the previous case left on disk; the world is opened again afterwards so that it
    // starts from the empty folder.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    OpenWorld();
    const SaveData local = DirectoryWith(2, 5);
    WriteFileAtomic(SaveFile().string(), EncodeSaveData(local));
    SaveData copy = DirectoryWith(c.copyUnlocks, c.copyGames);
    copy.index = 0;
    copy.cars.Find("OG")->odometer = 777;  // marks the copy
    Prefs::SetString("MySaves", EncodeSaveDataText(copy));
    GeneralManager& gm = Boot();
    // Comparing two booleans checks both outcomes: the mark must be there when the copy wins and
    // must be missing when the file wins.
    EXPECT_EQ(gm.cars->Find("OG")->odometer == 777, c.copyWins);
    // The start-up save writes the winner to the file.
    auto file = DecodeSaveData(*ReadFile(SaveFile().string()));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->cars.Find("OG")->odometer == 777, c.copyWins);
  }
}

TEST_F(StoredDataTest, SaveKeepsABetterCopyAndRenewsAMissingOne) {
  GeneralManager& gm = Boot();
  // The manager holds one unlock, so this copy with five is the better one when Save() compares
  // them.
  Prefs::SetString("MySaves", EncodeSaveDataText(DirectoryWith(5, 0)));
  // Drops the start-up messages, so that the line looked for below can only come from this Save().
  lines.clear();
  gm.Save();
  EXPECT_TRUE(Logged("Cloud has better data, cancelling cloud save override"));
  EXPECT_EQ(UnlockCount(&DecodeSaveDataText(Prefs::GetString("MySaves"))->cars), 5);
  EXPECT_EQ(UnlockCount(&DecodeSaveData(*ReadFile(SaveFile().string()))->cars), 1)
      << "the file is written all the same";

  // Without a stored copy there is nothing better to protect, and Save() writes the key again.
  Prefs::DeleteKey("MySaves");
  gm.Save();
  ASSERT_TRUE(DecodeSaveDataText(Prefs::GetString("MySaves")));
}

TEST_F(StoredDataTest, DamagedDataNeverCostsTheLastGoodCopy) {
  GeneralManager& gm = Boot();
  gm.cars->Find("POLICE")->unlocked = true;
  gm.Save();
  gm.cars->Find("TAXI")->unlocked = true;
  gm.Save();  // the POLICE-only file is now the backup
  // The newest file is cut short, as by a full disk.
  auto bytes = *ReadFile(SaveFile().string());
  bytes.resize(bytes.size() / 2);
  // A plain stream overwrites the file in place and leaves the backup alone, which a further
  // Save() would have replaced.
  std::ofstream(SaveFile(), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
  // The stored copy would bring POLICE back as well; spoiling it leaves the backup as the only
  // source.
  Prefs::SetString("MySaves", "not base64 at all!");
  OpenWorld();
  GeneralManager& again = Boot();
  EXPECT_TRUE(again.isUnlocked("POLICE"));
  EXPECT_TRUE(Logged("damaged"));
}

TEST_F(StoredDataTest, ADamagedFileWithoutBackupFallsBackOnTheStoredCopyAndIsKept) {
  GeneralManager& gm = Boot();
  gm.cars->Find("POLICE")->unlocked = true;
  gm.Save();  // file and "MySaves" both hold POLICE
  // With the backup gone and the file about to be overwritten, only "MySaves" still holds POLICE.
  std::filesystem::remove(dir / "carInfo.dat.bak");
  const std::string garbage = "definitely not a save record";
  std::ofstream(SaveFile(), std::ios::binary) << garbage;
  OpenWorld();
  GeneralManager& again = Boot();
  EXPECT_TRUE(again.isUnlocked("POLICE")) << "the stored copy carries the progress";
  // The damaged file is set aside untouched, never replaced by a fresh directory.
  std::ifstream aside(dir / "carInfo.dat.damaged-1", std::ios::binary);
  ASSERT_TRUE(aside.good());
  std::string kept((std::istreambuf_iterator<char>(aside)), {});
  EXPECT_EQ(kept, garbage);
  EXPECT_TRUE(Logged("kept as"));
}

TEST_F(StoredDataTest, AForeignRecordIsTreatedAsDamaged) {
  nrbf::TrophyData trophies;
  trophies.savedTable.emplace();
  const auto bytes = nrbf::Encode(trophies);  // a valid stream of another record
  WriteFileAtomic(SaveFile().string(), bytes);
  // No stored copy exists either, so the manager ends up with a new directory of 63 cars and the
  // foreign file is set aside.
  GeneralManager& gm = Boot();
  ASSERT_TRUE(gm.cars);
  EXPECT_EQ(gm.getTotalCarCount(), 63);
  EXPECT_TRUE(std::filesystem::exists(dir / "carInfo.dat.damaged-1"));
}

TEST_F(StoredDataTest, ShortCopiesCountAsAbsent) {
  // A single character is handled like a missing key: start-up reports no copy, and the direct
  // load further down reports no save file.
  Prefs::SetString("MySaves", "x");
  GeneralManager& gm = Boot();
  EXPECT_TRUE(Logged("No cloud prefs save file found, creating new if needed."));
  lines.clear();
  Prefs::SetString("MySaves", "y");
  gm.LoadFromPrefs();
  EXPECT_TRUE(Logged("No save file found."));
}

TEST_F(StoredDataTest, DeleteDropsTheFileAndStartsAfresh) {
  GeneralManager& gm = Boot();
  gm.cars->Find("TAXI")->unlocked = true;
  // Delete() also resets the directory in memory: the TAXI unlock is gone and the count is back to
  // 1, with no file written in its place.
  gm.Delete();
  EXPECT_FALSE(std::filesystem::exists(SaveFile()));
  EXPECT_EQ(UnlockCount(&*gm.cars), 1);
}

}  // namespace
}  // namespace pursuit
