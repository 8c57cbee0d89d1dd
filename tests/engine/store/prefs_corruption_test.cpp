// A damaged store file must never stop the game: it is moved aside, reported
// and replaced by a fresh one that works and persists.
#include <sqlite3.h>
#include <sys/wait.h>

#include <filesystem>

#include "engine/store/prefs_store.h"
#include "engine/store/prefs_system.h"
#include "store_test_support.h"

namespace pursuit {
namespace {

namespace fs = std::filesystem;
using testing::TempDirTest;

// A genuine store with enough data to span many pages.
void WriteRealStore(const std::string& dir) {
  // 200 records of 1000 characters make about 200 kB, so cutting or overwriting the middle hits
  // real content. The store is closed on return, before the caller does any damage.
  PrefsStore s(dir);
  for (int i = 0; i < 200; ++i)
    s.SetString("record" + std::to_string(i), std::string(1000, 'a' + i % 26));
}

void CutInHalf(const std::string& file) { fs::resize_file(file, fs::file_size(file) / 2); }

void OverwriteMiddle(const std::string& file) {
  // Opening with both in and out keeps the existing content; out alone would empty the file. The
  // junk starts at the half-way point, so the SQLite header stays intact and the file still looks
  // like a database at first sight.
  std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
  f.seekp(static_cast<std::streamoff>(fs::file_size(file) / 2));
  const std::string junk(8192, '\x5a');
  f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
}

// Leaves a perfectly valid database whose `prefs` table has different columns. Nothing is wrong
// with its bytes, so only a check of the table's layout can reject it.
void OtherProgramsTable(const std::string& file) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_exec(db,
               "CREATE TABLE prefs (name TEXT, setting BLOB); INSERT INTO prefs VALUES ('a', 1)",
               nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

// `dir` is for cases that first build a genuine store there, `file` for the damage itself. Cases
// that write the whole file from scratch ignore `dir`.
struct CorruptCase {
  const char* name;
  void (*damage)(const std::string& dir, const std::string& file);
};

// GoogleTest finds this by argument-dependent lookup. Without it, a failing case would be printed
// as the raw bytes of the struct.
void PrintTo(const CorruptCase& c, std::ostream* os) { *os << c.name; }

const CorruptCase kCorruptCases[] = {
    {"garbage",
     [](const std::string&, const std::string& f) {
       std::string garbage(5000, '\xa7');  // appended to: GCC 12 warns falsely on a +
       garbage += "not sqlite";
       TempDirTest::WriteRaw(f, garbage);
     }},
    {"text_file",
     [](const std::string&, const std::string& f) {
       TempDirTest::WriteRaw(f, "BestTime=12.5\nStageIndex=2\n");
     }},
    {"header_only",
     [](const std::string&, const std::string& f) {
       // The explicit length of 16 keeps the NUL that ends SQLite's magic string. With 84 more
       // bytes the file is 100 long, exactly the size of a database header: the magic is right,
       // and everything after it is nonsense.
       TempDirTest::WriteRaw(f, std::string("SQLite format 3\0", 16) + std::string(84, '\xff'));
     }},
    {"truncated",
     [](const std::string& d, const std::string& f) {
       WriteRealStore(d);
       CutInHalf(f);
     }},
    {"overwritten_pages",
     [](const std::string& d, const std::string& f) {
       WriteRealStore(d);
       OverwriteMiddle(f);
     }},
    {"someone_elses_table",
     [](const std::string&, const std::string& f) { OtherProgramsTable(f); }},
};

class PrefsCorruption : public TempDirTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(PrefsCorruption, DamagedFileIsMovedAsideAndAFreshStoreWorks) {
  const std::string file = Path("prefs.sqlite");
  GetParam().damage(dir_, file);
  fs::remove(file + ".backup");  // with one, the records come back (prefs_backup_test.cpp)
  // Read before the store is opened, since opening renames the file. These bytes are compared with
  // the moved copy later.
  const std::string damaged = ReadRaw(file);
  lines_.clear();
  {
    PrefsStore s(dir_);
    ASSERT_TRUE(s.persistent());
    EXPECT_EQ(s.size(), 0u);
    EXPECT_EQ(s.movedAside(), file + ".corrupt-1");
    EXPECT_TRUE(Logged("platform", "damaged")) << (lines_.empty() ? "" : lines_[0]);
    s.SetInt("StageIndex", 4);
  }
  // The damaged bytes are kept for whoever wants to look at them.
  EXPECT_TRUE(ReadRaw(file + ".corrupt-1") == damaged);
  // An empty movedAside() shows that the replacement was accepted as it is, and the value 4 shows
  // that it really reached the disk.
  PrefsStore s(dir_);
  EXPECT_EQ(s.movedAside(), "");
  EXPECT_EQ(s.GetInt("StageIndex"), 4);
}

// The case names become part of the test names, which may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(All, PrefsCorruption, ::testing::ValuesIn(kCorruptCases),
                         [](const auto& info) { return std::string(info.param.name); });

using PrefsCorruptionTest = TempDirTest;

// The first store lives in a block of its own so that it is closed before the second bad file is
// written. Its moved copy holds number 1, so the next one must become ".corrupt-2".
TEST_F(PrefsCorruptionTest, EarlierDamagedCopiesAreNotOverwritten) {
  const std::string file = Path("prefs.sqlite");
  WriteRaw(file, "first bad file");
  { PrefsStore s(dir_); }
  WriteRaw(file, "second bad file");
  PrefsStore s(dir_);
  EXPECT_EQ(s.movedAside(), file + ".corrupt-2");
  EXPECT_EQ(ReadRaw(file + ".corrupt-1"), "first bad file");
  EXPECT_EQ(ReadRaw(file + ".corrupt-2"), "second bad file");
  EXPECT_TRUE(s.persistent());
}

// The write-ahead log of a damaged file belongs to it: replayed onto the fresh
// file it would bring back pages of the old one.
TEST_F(PrefsCorruptionTest, DamagedFileWithPendingLogStartsFresh) {
  const std::string file = Path("prefs.sqlite");
  WriteRealStore(dir_);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {  // dies with its changes still in the log
    // The store is never deleted and _exit runs no destructors. A normal close of the last
    // connection would fold the log into the file and remove it, leaving nothing pending.
    auto* s = new PrefsStore(dir_);
    for (int i = 0; i < 20; ++i) s->SetString("old" + std::to_string(i), std::string(500, 'o'));
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  const std::string log = ReadRaw(file + "-wal");
  // Without a log the rest of the test would prove nothing, so an empty one stops it here.
  ASSERT_GT(log.size(), 0u);
  // The whole file is overwritten at its original length while the log stays beside it. The backup
  // is removed next, because it would legitimately bring the records back and hide the difference
  // between a restore and a replayed log.
  WriteRaw(file, std::string(fs::file_size(file), '\x5a'));
  fs::remove(file + ".backup");
  {
    PrefsStore s(dir_);
    ASSERT_TRUE(s.persistent());
    EXPECT_EQ(s.movedAside(), file + ".corrupt-1");
    EXPECT_EQ(s.size(), 0u);
    s.SetString("NextLevel", "Game");
  }
  PrefsStore s(dir_);
  EXPECT_EQ(s.size(), 1u);
  EXPECT_EQ(s.GetString("NextLevel"), "Game");
}

// --- directories that cannot be used -----------------------------------------

TEST_F(PrefsCorruptionTest, DirectoryThatCannotBeCreatedLeavesAStoreInMemory) {
  // A path below a regular file can't be created by anyone, root included, so this case works
  // without touching permissions.
  WriteRaw(Path("plain-file"), "x");
  PrefsSystem sys{DataDirectory(Path("plain-file/pursuit"))};
  EXPECT_FALSE(sys.dataDirectoryUsable());
  EXPECT_TRUE(Logged("platform", "cannot be used"));
  PrefsStore& s = sys.store();
  EXPECT_FALSE(s.persistent());
  s.SetInt("VideoFX", 1);
  s.SetString("UnlockedSomething", "MUSCLE");
  EXPECT_EQ(s.GetInt("VideoFX"), 1);
  EXPECT_EQ(s.GetString("UnlockedSomething"), "MUSCLE");
  s.DeleteAll();
  EXPECT_EQ(s.size(), 0u);
}

// Unlike a damaged file, a directory at the store's name is left where it is: the store falls back
// to memory and file() is empty.
TEST_F(PrefsCorruptionTest, StoreFileThatCannotBeOpenedLeavesAStoreInMemory) {
  fs::create_directory(Path("prefs.sqlite"));  // in the way, and not ours to move
  PrefsStore s(dir_);
  EXPECT_FALSE(s.persistent());
  EXPECT_EQ(s.file(), "");
  EXPECT_TRUE(Logged("platform", "kept in memory"));
  s.SetFloat("BestTime", 20.f);
  EXPECT_EQ(s.GetFloat("BestTime"), 20.f);
  EXPECT_TRUE(fs::is_directory(Path("prefs.sqlite")));
}

TEST_F(PrefsCorruptionTest, ReadOnlyDirectoryLeavesAStoreInMemory) {
  // Root may write to the directory despite its permissions, so the store would be persistent and
  // the expectations wrong. GTEST_SKIP returns from the test at once.
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
  PrefsSystem sys{DataDirectory(dir_)};
  EXPECT_FALSE(sys.dataDirectoryUsable());
  EXPECT_FALSE(sys.store().persistent());
  sys.store().SetInt("BootCount", 2);
  EXPECT_EQ(sys.store().GetInt("BootCount"), 2);
}

}  // namespace
}  // namespace pursuit
