// The cloud save of the car directory: upload, download with its backup, the rules
// where device and cloud meet (as a table), conflicts between two writes of the slot
// by play time, and a property over random sequences on two devices.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "online_fixture.h"
#include "progress/pref_keys.h"
#include "progress/save_records.h"
#include "services/cloud_merge.h"

namespace pursuit {
namespace {

class CloudSaveTest : public testing::OnlineFixture {
 protected:
  void SetUp() override {
    UseEmbedded();
    BootOnline();
  }
  // A directory like the local one with these cars unlocked and this much play.
  std::string Directory(const std::vector<std::string>& unlocked, float playSeconds) {
    SaveData data;
    data.cars = *general().cars;
    data.cars.ForEach([&](const std::string& name, CarData& car) {
      car.unlocked = std::find(unlocked.begin(), unlocked.end(), name) != unlocked.end();
      car.totalTime = 0.f;
    });
    CarData* played = data.cars.Find(unlocked.front());
    played->totalTime = playSeconds;
    played->games = std::max(played->games, 1);
    return EncodeSaveDataText(data);
  }
  games::SlotData Slot() {
    games::SlotData slot;
    bool answered = false;
    service().ReadSlot(GPManager::m_saveName, [&](const games::Result<games::SlotData>& r) {
      answered = true;
      slot = r.value;
    });
    FramesUntil([&] { return answered; });
    return slot;
  }
  // Another device's write, made straight on the service (the embedded backend
  // writes at the call; only its answer waits for the poll).
  void WriteSlot(const std::string& text, std::optional<int64_t> revision = std::nullopt) {
    const int64_t base = revision ? *revision : Slot().meta.revision;
    service().CommitSlot({GPManager::m_saveName, base, "OTHER", text},
                         [](const auto& r) { EXPECT_TRUE(r.ok()) << r.message; });
  }
  void Unlock(const std::string& car, float play = 10.f) {
    CarData* c = general().cars->Find(car);
    c->unlocked = true;
    c->totalTime += play;
    ++c->games;
    general().Save();
  }
  std::set<std::string> Unlocked() {
    std::set<std::string> out;
    general().cars->ForEach([&](const std::string& n, const CarData& c) {
      if (c.unlocked) out.insert(n);
    });
    return out;
  }
};

TEST_F(CloudSaveTest, AnUploadSendsTheCopyAndDeletesIt) {
  Unlock("MUSCLE");
  const std::string copy = Prefs::GetString("MySaves");
  ASSERT_GT(copy.size(), 1u);
  gp().SaveToCloud();
  Frames(3);
  EXPECT_TRUE(Logged("dev: Game TuvimoSaveGame written"));
  EXPECT_TRUE(*Slot().data == copy);
  EXPECT_EQ(Slot().meta.description, "TuvimoSaveGame");
  EXPECT_FALSE(Prefs::HasKey("MySaves")) << "gone until the next local save";
  // Right after, there is no copy: nothing is sent, and the slot keeps what it has.
  const int64_t revision = Slot().meta.revision;
  gp().SaveToCloud();
  Frames(3);
  EXPECT_EQ(Slot().meta.revision, revision);
  EXPECT_EQ(gp().cloudStatus, "NOTHING NEW TO UPLOAD");
  general().Save();
  EXPECT_TRUE(Prefs::GetString("MySaves") == copy) << "the next local save makes it again";
}

// Device against cloud: what the local directory, the copy and the backup hold after
// a download of each kind of slot.
TEST_F(CloudSaveTest, ADownloadReplacesTheDirectoryAndKeepsTheOldOneAsABackup) {
  struct Case {
    const char* what;
    std::string slot;  // what the slot holds ("" = never written)
    std::set<std::string> localAfter;
    const char* log;
  };
  Unlock("MUSCLE");
  Unlock("RAT RACER");
  const std::set<std::string> rich = Unlocked();
  const std::string poorer = Directory({"OG", "TV VAN"}, 5.f);
  const std::vector<Case> cases = {
      {"never written", "", rich, "dev: No data saved to the cloud yet..."},
      {"one character", "x", rich, "dev: Loaded save string doesn't have any content"},
      {"damaged", "AAEAAAD/////AQAAAAAAAAAMAgAAAA==", rich, nullptr},
      {"fewer cars: replaces without comparing",
       poorer,
       {"OG", "TV VAN"},
       "dev: Merging with existing game progress."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    logs.clear();
    if (!c.slot.empty()) {
      WriteSlot(c.slot);
      Frames(1);
    }
    gp().LoadFromCloud();
    Frames(3);
    EXPECT_TRUE(Logged("dev: Loading game progress from the cloud."));
    if (c.log) {
      EXPECT_TRUE(Logged(c.log)) << ::testing::PrintToString(logs);
    } else {
      EXPECT_EQ(gp().cloudStatus, "THE CLOUD SAVE IS DAMAGED");
    }
    EXPECT_EQ(Unlocked(), c.localAfter) << ::testing::PrintToString(logs);
  }
  // The download went through the normal save: the file holds it too.
  EXPECT_TRUE(Prefs::GetString("MySaves") == poorer);
  ASSERT_TRUE(gp().HasBackup());
  // Restoring brings back every car the player had, and keeps what came down.
  gp().RestoreBackup();
  std::set<std::string> both = rich;
  both.insert("TV VAN");
  EXPECT_EQ(Unlocked(), both);
  EXPECT_FALSE(gp().HasBackup());
}

// Two devices wrote from the same revision: the slot keeps the longer play.
TEST_F(CloudSaveTest, AConflictKeepsTheLongerPlayTime) {
  struct Case {
    float device, cloud;
    bool deviceWins;
  };
  for (const Case& c :
       {Case{100.f, 50.f, true}, Case{50.f, 100.f, false}, Case{70.f, 70.f, true}}) {
    SCOPED_TRACE(::testing::Message() << c.device << " s here, " << c.cloud << " s in the cloud");
    logs.clear();
    Prefs::SetString("MySaves", Directory({"OG", "MUSCLE"}, c.device));
    const std::string mine = Prefs::GetString("MySaves");
    const std::string theirs = Directory({"OG", "SUV"}, c.cloud);
    const int64_t opened = Slot().meta.revision;
    gp().SaveToCloud();         // opens the slot at its revision of now ...
    WriteSlot(theirs, opened);  // ... and the other device writes before this one commits
    Frames(4);
    EXPECT_TRUE(*Slot().data == (c.deviceWins ? mine : theirs));
    EXPECT_EQ(Slot().meta.revision, opened + (c.deviceWins ? 2 : 1));
    EXPECT_FALSE(Prefs::HasKey("MySaves"));
  }
}

TEST_F(CloudSaveTest, SignedOutOrWithoutSavedGamesNothingMoves) {
  gp().LoginVanhaTapaIlmanSavedii();
  gp().ShowSaveSystemUI();
  EXPECT_TRUE(Logged("platform: Save Game client is null..."));
  gp().activeService = false;  // the client switched off: signed out
  gp().SaveToCloud();
  gp().LoadFromCloud();
  EXPECT_TRUE(Logged("dev: Not authenticated!"));
  EXPECT_TRUE(Logged("dev: cant load, user not authenticated!"));
  EXPECT_EQ(Slot().meta.revision, 0);
}

TEST(CloudMerge, KeepBothTakesEveryUnlockAndEachBestRecord) {
  CarDirectory a, b;
  CarData og(0, "OG", true, "");
  og.timeRecord = 30.f;
  og.games = 4;
  CarData muscle(1, "MUSCLE", true, "");
  a.Set("OG", og);
  a.Set("MUSCLE", muscle);
  CarData og2 = og;
  og2.timeRecord = 12.f;
  og2.distanceRecord = 900.f;
  og2.games = 9;
  CarData muscleLocked(1, "MUSCLE", false, "");
  b.Set("OG", og2);
  b.Set("MUSCLE", muscleLocked);
  b.Set("SUV", CarData(2, "SUV", true, ""));
  const SaveData merged = cloud::KeepBoth(SaveData{a, 0}, SaveData{b, 2});
  EXPECT_EQ(merged.index, 2);
  EXPECT_TRUE(merged.cars.Find("MUSCLE")->unlocked);
  EXPECT_TRUE(merged.cars.Find("SUV")->unlocked);
  EXPECT_FLOAT_EQ(merged.cars.Find("OG")->timeRecord, 30.f);
  EXPECT_FLOAT_EQ(merged.cars.Find("OG")->distanceRecord, 900.f);
  EXPECT_EQ(merged.cars.Find("OG")->games, 9);
}

// Random saves, uploads, downloads and conflicting uploads on two devices of one
// player: no car a device ever had unlocked is lost; it is unlocked there, or comes
// back with the backup restore.
TEST_F(CloudSaveTest, NoUnlockIsEverLostOverRandomExchangesOnTwoDevices) {
  struct Device {
    std::optional<CarDirectory> cars;
    std::string mySaves, backup;
    std::set<std::string> ever;
  };
  std::vector<std::string> names;
  general().cars->ForEach([&](const std::string& n, const CarData&) { names.push_back(n); });
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    std::mt19937 rng(seed);
    std::array<Device, 2> devices;
    for (Device& d : devices) d.cars = general().cars;
    int current = 0;
    auto stash = [&](Device& d) {
      d.cars = general().cars;
      d.mySaves = Prefs::GetString("MySaves");
      d.backup = Prefs::GetString(pref::kCloudBackup);
    };
    auto take = [&](const Device& d) {
      general().cars = d.cars;
      d.mySaves.empty() ? Prefs::DeleteKey("MySaves") : Prefs::SetString("MySaves", d.mySaves);
      d.backup.empty() ? Prefs::DeleteKey(pref::kCloudBackup)
                       : Prefs::SetString(pref::kCloudBackup, d.backup);
    };
    take(devices[0]);
    for (int step = 0; step < 60; ++step) {
      for (const std::string& n : Unlocked()) devices[current].ever.insert(n);
      switch (rng() % 6) {
        case 0:
        case 1: {  // a game over: maybe a new car, then the local save
          const std::string& car = names[rng() % names.size()];
          Unlock(car, static_cast<float>(rng() % 100));
          break;
        }
        case 2:
          gp().SaveToCloud();
          Frames(2);
          break;
        case 3:
          gp().LoadFromCloud();
          Frames(2);
          break;
        case 4: {  // an upload meeting the other device's upload in flight
          const int64_t opened = Slot().meta.revision;
          gp().SaveToCloud();
          const std::string& other = devices[1 - current].mySaves;
          if (other.size() > 1) WriteSlot(other, opened);
          Frames(3);
          break;
        }
        case 5:
          stash(devices[current]);
          current = 1 - current;
          take(devices[current]);
          break;
      }
      for (const std::string& n : Unlocked()) devices[current].ever.insert(n);
    }
    stash(devices[current]);
    for (int d = 0; d < 2; ++d) {
      take(devices[d]);
      gp().RestoreBackup();
      const std::set<std::string> now = Unlocked();
      for (const std::string& n : devices[d].ever) {
        EXPECT_TRUE(now.count(n)) << "device " << d << " lost " << n;
      }
    }
    // The next seed starts from an empty slot again.
    bool answered = false;
    service().DeleteSlot(GPManager::m_saveName, Slot().meta.revision,
                         [&](const auto&) { answered = true; });
    FramesUntil([&] { return answered; });
  }
}

}  // namespace
}  // namespace pursuit
