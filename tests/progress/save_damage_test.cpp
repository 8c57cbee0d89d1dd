// No damage to the save file changes what loads without a damage message:
// a table of damage kinds, and every single-byte flip of a small valid save.
#include <sys/stat.h>

#include <cstring>

#include "engine/store/guarded_file.h"
#include "general_manager_fixture.h"
#include "progress/save_check.h"
#include "progress/save_records.h"

namespace pursuit {
namespace {

namespace fs = std::filesystem;
using SaveDamageTest = testing::StoredDataFixture;

Bytes ReadBytes(const fs::path& p) { return ReadFile(p.string()).value_or(Bytes{}); }
void WriteBytes(const fs::path& p, const Bytes& b) {
  std::ofstream(p, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// Offset of the first occurrence of `text` in the bytes.
size_t Find(const Bytes& b, std::string_view text) {
  auto it = std::search(b.begin(), b.end(), text.begin(), text.end());
  return it == b.end() ? std::string::npos : static_cast<size_t>(it - b.begin());
}

// Where a change of one field lands in the stored bytes: the first byte that
// differs once `change` is applied to the directory the file holds.
template <typename Change>
size_t OffsetOf(const Bytes& b, Change change) {
  SaveData data = *DecodeSaveData(b);
  change(data);
  const Bytes other = EncodeSaveData(data);
  size_t i = 0;
  while (i < b.size() && i < other.size() && b[i] == other[i]) ++i;
  return i;
}
size_t OgIndexOffset(const Bytes& b) {
  return OffsetOf(b, [](SaveData& d) { d.cars.Find("OG")->index = 0x7f; });
}
size_t OgGamesOffset(const Bytes& b) {
  return OffsetOf(b, [](SaveData& d) { d.cars.Find("OG")->games ^= 0x7f; });
}

class SaveDamageTable : public SaveDamageTest {
 protected:
  // A played-on directory: two games on OG, TAXI unlocked; saved twice so the
  // file has a good previous generation.
  void MakeSave() {
    GeneralManager& gm = Boot();
    gm.UpdateCarSpecs(12.5f, 3, 80.f, 1, false);
    gm.Save();
    gm.cars->Find("TAXI")->unlocked = true;
    gm.UpdateCarSpecs(20.f, 5, 90.f, 2, false);
    gm.Save();
    good = *gm.cars;
    previous = DecodeSaveData(ReadBytes(dir / "carInfo.dat.bak"))->cars;
  }
  CarDirectory good, previous;
};

struct DamageCase {
  const char* name;
  void (*damage)(const fs::path& dir);
  bool withDigest;        // false: the list is removed, the meaning checks alone judge
  bool previousLoads;     // the .bak generation is what loads
  const char* keptAside;  // the name the damaged thing is kept under ("" none)
};

void Flip(const fs::path& file, size_t at) {
  Bytes b = ReadBytes(file);
  ASSERT_LT(at, b.size());
  b[at] ^= 0x01;
  WriteBytes(file, b);
}

const DamageCase kCases[] = {
    {"flip in the name of the car list",
     [](const fs::path& d) {
       Flip(d / "carInfo.dat", Find(ReadBytes(d / "carInfo.dat"), "cars") + 1);
     },
     false, true, "carInfo.dat.damaged-1"},
    {"flip in OG's index",
     [](const fs::path& d) {
       Flip(d / "carInfo.dat", OgIndexOffset(ReadBytes(d / "carInfo.dat")));
     },
     false, true, "carInfo.dat.damaged-1"},
    {"flip in a count, with the digest",
     [](const fs::path& d) {
       Flip(d / "carInfo.dat", OgGamesOffset(ReadBytes(d / "carInfo.dat")));
     },
     true, true, "carInfo.dat.damaged-1"},
    {"huge count without the digest",
     [](const fs::path& d) {
       Bytes b = ReadBytes(d / "carInfo.dat");
       b[OgGamesOffset(b) + 3] = 0x79;  // OG's games: some two billion
       WriteBytes(d / "carInfo.dat", b);
     },
     false, true, "carInfo.dat.damaged-1"},
    {"flip in a car name",
     [](const fs::path& d) { Flip(d / "carInfo.dat", Find(ReadBytes(d / "carInfo.dat"), "TAXI")); },
     false, true, "carInfo.dat.damaged-1"},
    {"a directory named carInfo.dat",
     [](const fs::path& d) {
       fs::remove(d / "carInfo.dat");
       fs::create_directory(d / "carInfo.dat");
     },
     true, true, "carInfo.dat.not-a-file-1"},
    {"a FIFO named carInfo.dat",
     [](const fs::path& d) {
       fs::remove(d / "carInfo.dat");
       ::mkfifo((d / "carInfo.dat").c_str(), 0644);
     },
     true, true, "carInfo.dat.not-a-file-1"},
    {"a symlink named carInfo.dat",
     [](const fs::path& d) {
       fs::rename(d / "carInfo.dat", d / "elsewhere.dat");
       fs::create_symlink(d / "elsewhere.dat", d / "carInfo.dat");
     },
     true, true, "carInfo.dat.not-a-file-1"},
    {"a directory named carInfo.dat.tmp",
     [](const fs::path& d) { fs::create_directory(d / "carInfo.dat.tmp"); }, true, false, ""},
    {"a FIFO named carInfo.dat.tmp",
     [](const fs::path& d) { ::mkfifo((d / "carInfo.dat.tmp").c_str(), 0644); }, true, false, ""},
    {"a symlink named carInfo.dat.tmp",
     [](const fs::path& d) { fs::create_symlink(d / "victim", d / "carInfo.dat.tmp"); }, true,
     false, ""},
    {"a directory named carInfo.dat.bak",
     [](const fs::path& d) {
       fs::remove(d / "carInfo.dat.bak");
       fs::create_directory(d / "carInfo.dat.bak");
     },
     true, false, "carInfo.dat.bak.not-a-file-1"},
    {"a FIFO named carInfo.dat.bak",
     [](const fs::path& d) {
       fs::remove(d / "carInfo.dat.bak");
       ::mkfifo((d / "carInfo.dat.bak").c_str(), 0644);
     },
     true, false, "carInfo.dat.bak.not-a-file-1"},
    {"a symlink named carInfo.dat.bak",
     [](const fs::path& d) {
       fs::remove(d / "carInfo.dat.bak");
       fs::create_symlink(d / "victim", d / "carInfo.dat.bak");
     },
     true, false, "carInfo.dat.bak.not-a-file-1"},
};

TEST_F(SaveDamageTable, EachKindOfDamageIsReportedKeptAsideAndTheNextSaveWorks) {
  for (const DamageCase& c : kCases) {
    SCOPED_TRACE(c.name);
    world.reset();
    fs::remove_all(dir);
    fs::create_directories(dir);
    OpenWorld();
    MakeSave();
    // The stored copy must not hide what the file does.
    Prefs::DeleteKey("MySaves");
    const std::string victim = "not the game's";
    std::ofstream(dir / "victim") << victim;
    if (!c.withDigest) fs::remove(dir / "carInfo.dat.sha256");
    c.damage(dir);
    OpenWorld();
    Prefs::DeleteKey("MySaves");
    lines.clear();
    GeneralManager& gm = Boot();
    ASSERT_TRUE(gm.cars);
    if (c.previousLoads) {
      EXPECT_TRUE(*gm.cars == previous) << "the previous generation loads";
      EXPECT_TRUE(Logged("Using the previous copy"));
    } else {
      EXPECT_TRUE(*gm.cars == good);
    }
    // The start-up save went through, and the next one does too.
    gm.cars->Find("POLICE")->unlocked = true;
    gm.Save();
    if (*c.keptAside) {
      EXPECT_NE(FileKindAt((dir / c.keptAside).string()), FileKind::Missing) << c.keptAside;
    }
    GuardedFile file((dir / "carInfo.dat").string());
    GuardedFile::Copy now = file.Read(0);
    ASSERT_EQ(now.status, ReadStatus::Ok);
    EXPECT_EQ(now.check, DigestCheck::Verified);
    EXPECT_TRUE(DecodeSaveData(now.bytes)->cars == *gm.cars);
    std::ifstream in(dir / "victim");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), victim);
  }
}

TEST_F(SaveDamageTable, ABadLoadNeverCostsTheLastGoodGenerations) {
  MakeSave();
  GeneralManager* gm = GeneralManager::Instance();
  for (int i = 0; i < 3; ++i) {
    gm->UpdateCarSpecs(30.f + i, 1, 10.f, 0, false);
    gm->Save();
  }
  const Bytes bak1 = ReadBytes(dir / "carInfo.dat.bak");
  // Five starts in a row on a file that is damaged each time.
  for (int i = 0; i < 5; ++i) {
    Flip(dir / "carInfo.dat", 40);
    OpenWorld();
    Prefs::DeleteKey("MySaves");  // the files alone
    gm = &Boot();
    gm->Save();
  }
  EXPECT_EQ(ReadBytes(dir / "carInfo.dat"), bak1) << "the good copy came back as the current one";
  for (int g = 1; g <= 3; ++g) {
    GuardedFile::Copy c = GuardedFile((dir / "carInfo.dat").string()).Read(g);
    EXPECT_EQ(c.check, DigestCheck::Verified) << g;
    EXPECT_TRUE(DecodeSaveData(c.bytes)) << g;
  }
  EXPECT_TRUE(fs::exists(dir / "carInfo.dat.damaged-5"));
}

TEST_F(SaveDamageTable, TheStoredCopyIsOnlyWrittenFromADirectoryThatPasses) {
  GeneralManager& gm = Boot();
  const std::string before = Prefs::GetString("MySaves");
  gm.cars->Find("OG")->index = 40;  // as a flip would leave it
  gm.cars->Find("TAXI")->unlocked = true;
  lines.clear();
  gm.Save();
  EXPECT_EQ(Prefs::GetString("MySaves"), before);
  EXPECT_TRUE(Logged("Not saving the car directory: OG has car index 40, not 0"));
}

TEST_F(SaveDamageTable, ADamagedStoredCopyIsNotTaken) {
  MakeSave();
  SaveData copy{good, 0};
  copy.cars.Find("TAXI")->games = 2030043136;
  copy.cars.Find("POLICE")->unlocked = true;  // "better", were it believed
  Prefs::SetString("MySaves", EncodeSaveDataText(copy));
  OpenWorld();
  GeneralManager& gm = Boot();
  EXPECT_TRUE(*gm.cars == good);
  EXPECT_TRUE(Logged("\"MySaves\" copy is damaged (TAXI has games = 2030043136)"));
}

// Every single-byte flip of a small valid save, with its digest: either the
// same directory loads or the file is reported damaged. Never a quiet change.
TEST_F(SaveDamageTable, NoSingleByteFlipChangesWhatLoadsUnnoticed) {
  MakeSave();
  const Bytes valid = ReadBytes(dir / "carInfo.dat");
  const Bytes list = ReadBytes(dir / "carInfo.dat.sha256");
  GuardedFile file((dir / "carInfo.dat").string());
  int caughtByMeaning = 0;
  for (size_t at = 0; at < valid.size(); ++at) {
    for (uint8_t mask : {uint8_t(0x01), uint8_t(0x80), uint8_t(0xff)}) {
      Bytes flipped = valid;
      flipped[at] ^= mask;
      ASSERT_EQ(file.Check(flipped), DigestCheck::Mismatch) << "byte " << at;
      // Without the list the meaning checks judge; count how many they catch.
      std::string why;
      std::optional<SaveData> read = DecodeCheckedSaveData(flipped, &why);
      if (!read) ++caughtByMeaning;
    }
  }
  // The load itself, on a sample of positions (the whole boot per flip is slow).
  for (size_t at = 0; at < valid.size(); at += 97) {
    SCOPED_TRACE(at);
    Bytes flipped = valid;
    flipped[at] ^= 0x20;
    WriteBytes(dir / "carInfo.dat", flipped);
    WriteBytes(dir / "carInfo.dat.sha256", list);
    OpenWorld();
    Prefs::DeleteKey("MySaves");
    lines.clear();
    GeneralManager& gm = Boot();
    EXPECT_TRUE(Logged("is damaged"));
    EXPECT_TRUE(*gm.cars == previous);
    // Back to the valid state for the next position.
    world.reset();
    for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
    OpenWorld();
    MakeSave();
  }
  RecordProperty("caught_without_digest", caughtByMeaning);
  RecordProperty("flips", static_cast<int>(valid.size() * 3));
}

}  // namespace
}  // namespace pursuit

namespace pursuit {
namespace {

// A game over stores its records and then saves: damaging prefs.sqlite after
// that loses no best time.
TEST_F(SaveDamageTest, DamagingThePreferencesLosesNoBestTime) {
  for (const char* damage : {"garbage", "empty"}) {
    SCOPED_TRACE(damage);
    OpenWorld();
    GeneralManager& gm = Boot();
    Prefs::SetFloat("BestTime_winter", 97.25f);
    Prefs::SetFloat("BestTime", 97.25f);
    gm.Save();
    world.reset();
    for (const char* side : {"-wal", "-shm"})
      fs::remove(dir / (std::string("prefs.sqlite") + side));
    std::ofstream(dir / "prefs.sqlite", std::ios::trunc)
        << (std::string_view(damage) == "empty" ? "" : std::string(4096, 'x'));
    OpenWorld();
    EXPECT_EQ(Prefs::GetFloat("BestTime_winter"), 97.25f);
    EXPECT_EQ(Prefs::GetFloat("BestTime"), 97.25f);
    EXPECT_TRUE(Logged("restored from"));
  }
}

}  // namespace
}  // namespace pursuit
