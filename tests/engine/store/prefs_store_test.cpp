/*
 * Checks what PrefsStore answers while it is open and what a later store finds in the same
 * directory. A store built without a directory lives in memory, while one built on dir_ writes
 * each change to SQLite as it is made. Blocks close one store before the next is opened, so the
 * second starts from the file alone. Two tests leave that pattern: one forks a child that dies
 * without closing its store, and one locks the database through a second connection so that writes
 * fail for a while.
 */
#include "engine/store/prefs_store.h"

#include <sqlite3.h>
#include <sys/wait.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "store_test_support.h"

namespace pursuit {
namespace {

using testing::TempDirTest;

// Written with one type, read with all three.
struct TypeCase {
  const char* name;
  void (*set)(PrefsStore&);
  // What each getter must answer for key "k" after `set`. The values -1, -7 and "dflt" are the
  // defaults passed by the test, so in these columns they mean that the key holds another type.
  int32_t asInt;
  float asFloat;
  std::string asString;
};

// Gives GoogleTest a readable name for failure messages in place of the struct's raw bytes.
void PrintTo(const TypeCase& c, std::ostream* os) { *os << c.name; }

// No row expects a conversion: the string "42" doesn't read as the integer 42, and 3.25 doesn't
// read as 3. In the two-step rows the later write replaces the earlier value together with its
// type.
const TypeCase kTypeCases[] = {
    {"int", [](PrefsStore& s) { s.SetInt("k", -123456789); }, -123456789, -7.f, "dflt"},
    {"float", [](PrefsStore& s) { s.SetFloat("k", 3.25f); }, -1, 3.25f, "dflt"},
    {"string", [](PrefsStore& s) { s.SetString("k", "42"); }, -1, -7.f, "42"},
    {"int then float",
     [](PrefsStore& s) {
       s.SetInt("k", 5);
       s.SetFloat("k", 0.5f);
     },
     -1, 0.5f, "dflt"},
    {"string then int",
     [](PrefsStore& s) {
       s.SetString("k", "x");
       s.SetInt("k", 9);
     },
     9, -7.f, "dflt"},
};

class PrefsStoreTypes : public TempDirTest, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(PrefsStoreTypes, KeyHoldsOneTypeAndOtherTypesReadAsDefault) {
  const TypeCase& c = GetParam();
  // The same expectations run against a store in memory, a store on disk and that store reopened,
  // so the three can't drift apart. A size of 1 shows that the value of the earlier type is gone
  // and not merely hidden.
  auto check = [&](const PrefsStore& s) {
    EXPECT_TRUE(s.HasKey("k"));
    EXPECT_EQ(s.GetInt("k", -1), c.asInt);
    EXPECT_EQ(s.GetFloat("k", -7.f), c.asFloat);
    EXPECT_EQ(s.GetString("k", "dflt"), c.asString);
    EXPECT_EQ(s.size(), 1u);
  };
  {
    PrefsStore memory;
    c.set(memory);
    check(memory);
  }
  {
    PrefsStore onDisk(dir_);
    ASSERT_TRUE(onDisk.persistent());
    c.set(onDisk);
    check(onDisk);
  }
  PrefsStore reopened(dir_);
  check(reopened);
}

INSTANTIATE_TEST_SUITE_P(All, PrefsStoreTypes, ::testing::ValuesIn(kTypeCases),
                         [](const auto& info) {
                           // GoogleTest doesn't accept spaces in test names, so "int then float"
                           // becomes "int_then_float".
                           std::string n = info.param.name;
                           for (char& ch : n) {
                             if (ch == ' ') ch = '_';
                           }
                           return n;
                         });

using PrefsStoreTest = TempDirTest;

// FindString returns a pointer, and null means absent. It can therefore tell a missing key from a
// stored empty string, which GetString without a default can't.
TEST_F(PrefsStoreTest, AbsentKeysAnswerTheDefault) {
  PrefsStore s(dir_);
  EXPECT_FALSE(s.HasKey("BestTime"));
  EXPECT_EQ(s.GetInt("BestCrashCount"), 0);
  EXPECT_EQ(s.GetInt("lastRank", 999999), 999999);
  EXPECT_EQ(s.GetFloat("BestTime"), 0.f);
  EXPECT_EQ(s.GetFloat("BestTime", 10.f), 10.f);
  EXPECT_EQ(s.GetString("recent_rank"), "");
  EXPECT_EQ(s.GetString("NextLevel", "Menu"), "Menu");
  EXPECT_EQ(s.FindString("MySaves"), nullptr);
}

// Keys and values that break naive SQL or text handling, and the extremes of
// each type. All must read back bit for bit after the file is reopened.
TEST_F(PrefsStoreTest, AwkwardKeysAndValuesSurviveReopening) {
  // Builds a value of 60002 characters, padding included. As 7 and 64 share no factor, stepping by
  // 7 visits all 64 characters before the pattern repeats.
  std::string record;
  for (int i = 0; i < 60000; ++i)
    record.push_back(
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"[i * 7 % 64]);
  record += "==";
  // The length is given because the constructor would otherwise stop at the NUL and keep only "a".
  // It serves as both key and value below, so a cut at the NUL shows on either side.
  const std::string withNul("a\0b", 3);
  const std::vector<std::pair<std::string, std::string>> strings = {
      {"'; DROP TABLE prefs; --", "x"},
      {"\"quoted\" key", "O'Brien said \"hi\""},
      {"Pöytä 🚓", "車 🏁 åäö"},
      {"", "value of the empty key"},
      {"emptyValue", ""},
      {withNul, withNul},
      {"MySaves", record},
      {"?1", "?2"},
  };
  const std::vector<std::pair<std::string, int32_t>> ints = {
      {"min", std::numeric_limits<int32_t>::min()},
      {"max", std::numeric_limits<int32_t>::max()},
      {"zero", 0},
      {"%", -1},
  };
  // SQLite turns a NaN bound as a double into NULL, so that row fails if floats are simply handed
  // over as doubles.
  const std::vector<std::pair<std::string, float>> floats = {
      {"pi", 3.14159274f},
      {"negZero", -0.f},
      {"inf", std::numeric_limits<float>::infinity()},
      {"-inf", -std::numeric_limits<float>::infinity()},
      {"tiny", std::numeric_limits<float>::denorm_min()},
      {"huge", std::numeric_limits<float>::max()},
      {"nan", std::numeric_limits<float>::quiet_NaN()},
  };
  {
    PrefsStore s(dir_);
    ASSERT_TRUE(s.persistent());
    for (const auto& [k, v] : strings) s.SetString(k, v);
    for (const auto& [k, v] : ints) s.SetInt(k, v);
    for (const auto& [k, v] : floats) s.SetFloat(k, v);
  }
  PrefsStore s(dir_);
  // The three lists share no key, so the size is the plain sum 8 + 4 + 7 = 19. A key repeated
  // across them would replace the earlier value and break this count.
  EXPECT_EQ(s.size(), strings.size() + ints.size() + floats.size());
  for (const auto& [k, v] : strings) {
    ASSERT_TRUE(s.HasKey(k)) << k;
    // No stored value equals the default "?", so an empty string that was lost can't pass for one
    // that was kept.
    EXPECT_EQ(s.GetString(k, "?"), v) << k;
  }
  for (const auto& [k, v] : ints) EXPECT_EQ(s.GetInt(k, 7), v) << k;
  for (const auto& [k, v] : floats) {
    const float got = s.GetFloat(k, 7.f);
    // NaN compares unequal even to itself and needs its own test. The other values are compared by
    // their bits because -0 == 0 holds for floats, and a lost sign would go unnoticed.
    if (std::isnan(v)) {
      EXPECT_TRUE(std::isnan(got)) << k;
    } else {
      EXPECT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(v)) << k;
    }
  }
  ASSERT_NE(s.FindString("MySaves"), nullptr);
  EXPECT_EQ(s.FindString("MySaves")->size(), record.size());
}

TEST_F(PrefsStoreTest, DeletesReachTheFile) {
  {
    PrefsStore s(dir_);
    s.SetInt("UnlockedStage", 3);
    s.SetString("UnlockedSomething", "STAGE");
    s.SetFloat("BestTime", 61.5f);
    s.DeleteKey("UnlockedSomething");
    // Deleting a key that was never stored must do nothing, so two of the three records remain
    // after reopening.
    s.DeleteKey("never stored");
    EXPECT_FALSE(s.HasKey("UnlockedSomething"));
    EXPECT_EQ(s.GetString("UnlockedSomething", "none"), "none");
  }
  {
    PrefsStore s(dir_);
    EXPECT_EQ(s.size(), 2u);
    EXPECT_FALSE(s.HasKey("UnlockedSomething"));
    EXPECT_EQ(s.GetInt("UnlockedStage"), 3);
    s.DeleteAll();
    EXPECT_EQ(s.size(), 0u);
    EXPECT_FALSE(s.HasKey("BestTime"));
    s.SetInt("BootCount", 1);  // the store carries on after a reset
  }
  PrefsStore s(dir_);
  EXPECT_EQ(s.size(), 1u);
  EXPECT_EQ(s.GetInt("BootCount"), 1);
  EXPECT_FALSE(s.HasKey("BestTime"));
}

// Write-through: a game that dies without closing the store (no Save, no
// destructor) still finds every change it made.
TEST_F(PrefsStoreTest, ChangesSurviveAProcessThatDiesWithoutClosing) {
  {
    PrefsStore s(dir_);
    s.SetInt("SnowmanCount", 4);
  }
  // The first store is closed before the fork, since an SQLite connection must not be carried into
  // a child process.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto* s = new PrefsStore(dir_);  // never freed: nothing runs at exit
    s->SetInt("SnowmanCount", s->GetInt("SnowmanCount") + 1);
    s->SetFloat("BestDist", 812.5f);
    s->DeleteKey("missing");
    // Exit code 3 tells the parent that the child's store had fallen back to memory, which would
    // otherwise look like lost writes.
    _exit(s->persistent() ? 0 : 3);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
  PrefsStore s(dir_);
  EXPECT_EQ(s.GetInt("SnowmanCount"), 5);
  EXPECT_EQ(s.GetFloat("BestDist"), 812.5f);
}

// Another program holding the file locked makes writes fail for a while: the
// game keeps the values, says so once, and the file catches up afterwards.
TEST_F(PrefsStoreTest, FailedWritesAreKeptAndWrittenLater) {
  PrefsStore s(dir_);
  s.SetInt("MedkitsFound", 1);
  s.SetString("recent_rank", "12");

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(s.file().c_str(), &other), SQLITE_OK);
  // The second connection holds the lock until its COMMIT, so SQLite refuses the writes of `s` as
  // busy.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  s.SetInt("MedkitsFound", 2);
  s.DeleteKey("recent_rank");
  EXPECT_EQ(s.GetInt("MedkitsFound"), 2);
  EXPECT_FALSE(s.HasKey("recent_rank"));
  EXPECT_TRUE(Logged("platform", "could not be written"));
  const auto platformLines = std::count_if(lines_.begin(), lines_.end(),
                                           [](const auto& l) { return l.starts_with("platform"); });
  // Two changes fail, the SetInt and the DeleteKey, but the player is told once and not for each
  // of them.
  EXPECT_EQ(platformLines, 1);
  EXPECT_FALSE(s.Save());  // still locked

  ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  // No Save is needed to catch up: the next write that succeeds also brings the held-back changes,
  // the value 2 and the deletion. `reader` confirms this from the file while `s` is still open.
  s.SetInt("MissilesLaunched", 1);
  EXPECT_TRUE(Logged("platform", "written again"));

  PrefsStore reader(dir_);
  EXPECT_EQ(reader.GetInt("MedkitsFound"), 2);
  EXPECT_EQ(reader.GetInt("MissilesLaunched"), 1);
  EXPECT_FALSE(reader.HasKey("recent_rank"));
}

// The log is there because the store is still open. Save moves its content into the main file and
// cuts it to zero length, but leaves the log file in place, so file_size can still be asked.
TEST_F(PrefsStoreTest, SaveFlushesTheLog) {
  PrefsStore s(dir_);
  for (int i = 0; i < 50; ++i) s.SetInt("k" + std::to_string(i), i);
  ASSERT_TRUE(std::filesystem::exists(s.file() + "-wal"));
  EXPECT_GT(std::filesystem::file_size(s.file() + "-wal"), 0u);
  EXPECT_TRUE(s.Save());
  EXPECT_EQ(std::filesystem::file_size(s.file() + "-wal"), 0u);
  EXPECT_FALSE(PrefsStore().Save());  // memory only: nothing reaches a disk
}

}  // namespace
}  // namespace pursuit
