// Damage to the preferences store loses no record: the online backup brings
// them back, and a directory that cannot be written still has them read.
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "engine/store/prefs_store.h"
#include "engine/store/prefs_system.h"
#include "store_test_support.h"

namespace pursuit {
namespace {

namespace fs = std::filesystem;
using PrefsBackupTest = testing::TempDirTest;

// Stores one record of each type and closes the store on return, so callers can damage or inspect
// the files with no connection open. 61.5 is exact in binary, which lets the checks compare floats
// with plain equality.
void StoreRecords(const std::string& dir) {
  PrefsStore s(dir);
  s.SetFloat("BestTime_mall", 61.5f);
  s.SetInt("gamesPlayed", 12);
  s.SetString("0highscoreCar", "TAXI");
}

// The getters are called without a default. A lost record would answer 0 or an empty string, which
// none of the expected values equal.
void ExpectRecords(const PrefsStore& s) {
  EXPECT_EQ(s.GetFloat("BestTime_mall"), 61.5f);
  EXPECT_EQ(s.GetInt("gamesPlayed"), 12);
  EXPECT_EQ(s.GetString("0highscoreCar"), "TAXI");
}

struct Damage {
  const char* name;
  void (*apply)(const std::string& file);
};

const Damage kDamage[] = {
    {"garbage",
     [](const std::string& f) { testing::TempDirTest::WriteRaw(f, std::string(8192, '\x5a')); }},
    {"cut to nothing", [](const std::string& f) { testing::TempDirTest::WriteRaw(f, ""); }},
    {"half", [](const std::string& f) { fs::resize_file(f, fs::file_size(f) / 2); }},
    {"removed", [](const std::string& f) { fs::remove(f); }},
};

TEST_F(PrefsBackupTest, DamagedOrEmptyStoresGetTheirRecordsBack) {
  for (const Damage& d : kDamage) {
    SCOPED_TRACE(d.name);
    // The directory is emptied for each case, or a backup left by the previous one could supply
    // the records.
    for (const auto& e : fs::directory_iterator(dir_)) fs::remove_all(e.path());
    StoreRecords(dir_);
    ASSERT_TRUE(fs::exists(Path("prefs.sqlite.backup")));
    d.apply(Path("prefs.sqlite"));
    // SQLite could recover pages from a leftover log. Without the side files, the backup is the
    // only source the records can come from. Removing a file that isn't there is not an error.
    for (const char* side : {"-wal", "-shm"}) fs::remove(Path(std::string("prefs.sqlite") + side));
    lines_.clear();
    {
      PrefsStore s(dir_);
      ASSERT_TRUE(s.persistent());
      ExpectRecords(s);
      EXPECT_TRUE(Logged("platform", "restored from"));
    }
    // Restored into the file itself, not only into memory.
    fs::remove(Path("prefs.sqlite.backup"));
    PrefsStore again(dir_);
    ExpectRecords(again);
  }
}

// BestTime_mall is set twice, to 10 and then 61.5, so a backup taken too early would show up as
// the old value. The store is then overwritten while `s` is still open, and its destructor runs
// after the damage; that must not spoil the backup either.
TEST_F(PrefsBackupTest, SaveRefreshesTheBackupAndAResetStaysReset) {
  {
    PrefsStore s(dir_);
    s.SetFloat("BestTime_mall", 10.f);
    s.SetFloat("BestTime_mall", 61.5f);  // a new best during the session
    s.SetInt("gamesPlayed", 12);
    s.SetString("0highscoreCar", "TAXI");
    ASSERT_TRUE(s.Save());
    testing::TempDirTest::WriteRaw(Path("prefs.sqlite"), "damaged while the game runs");
  }
  {
    PrefsStore s(dir_);
    ExpectRecords(s);
    // A reset has to empty the backup as well. Otherwise the records could return at the next
    // opening, just as they do for a store that was cut to nothing.
    s.DeleteAll();  // the developer reset
  }
  PrefsStore s(dir_);
  EXPECT_EQ(s.size(), 0u) << "the backup of a reset store is empty too";
}

// Both the backup's name and its temporary are links to the victim. symlink_status is used because
// it doesn't follow links: fs::status would answer "regular" for the untouched link too, since the
// victim is a regular file.
TEST_F(PrefsBackupTest, ALinkAtTheBackupNameIsNotWrittenThrough) {
  WriteRaw(Path("victim"), "not the game's");
  fs::create_symlink(Path("victim"), Path("prefs.sqlite.backup"));
  fs::create_symlink(Path("victim"), Path("prefs.sqlite.backup.tmp"));
  StoreRecords(dir_);
  EXPECT_EQ(ReadRaw(Path("victim")), "not the game's");
  EXPECT_EQ(fs::symlink_status(Path("prefs.sqlite.backup")).type(), fs::file_type::regular);
}

// Runs `check` in a child process that file permissions bind (as root the
// child becomes "nobody"); answers its exit code.
int AsUnprivileged(const std::function<int()>& check) {
  const pid_t child = fork();
  if (child == 0) {
    // The group is changed first, because a process that has given up root may no longer change
    // it. Exit code 99 means the privileges could not be dropped, and 98 below means the child did
    // not exit normally.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(99);
    // _exit skips the exit handlers and buffered output inherited from the parent. A failed EXPECT
    // in the child would not reach the parent's results, so `check` reports through its return
    // value.
    _exit(check());
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 98;
}

TEST_F(PrefsBackupTest, AReadOnlyDirectoryStillReadsItsValues) {
  StoreRecords(dir_);
  // Write permission is taken from the files first and from the directory after them. The
  // directory keeps its execute bits, without which the files inside couldn't be opened at all.
  for (const auto& e : fs::directory_iterator(dir_)) {
    fs::permissions(e.path(),
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  }
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                            fs::perms::group_exec | fs::perms::others_read |
                            fs::perms::others_exec);
  for (bool storeGone : {false, true}) {
    SCOPED_TRACE(storeGone ? "from the backup" : "from the store");
    if (storeGone) {
      // Renaming needs write permission on the directory, so it is granted for that one step and
      // withdrawn again. The store round has to come first, as the rename takes the store away for
      // good.
      fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
      fs::rename(Path("prefs.sqlite"), Path("elsewhere"));
      fs::permissions(dir_, fs::perms::owner_write, fs::perm_options::remove);
    }
    const int code = AsUnprivileged([&] {
      PrefsSystem sys{DataDirectory(dir_)};
      const PrefsStore& s = sys.store();
      if (s.persistent()) return 1;
      if (s.GetFloat("BestTime_mall") != 61.5f || s.GetString("0highscoreCar") != "TAXI") return 2;
      return 0;
    });
    EXPECT_EQ(code, 0) << "1: wrote to a read-only directory, 2: values not read";
  }
}

}  // namespace
}  // namespace pursuit
