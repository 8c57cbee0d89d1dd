#include "engine/store/safe_file.h"

#include <signal.h>
#include <sys/resource.h>

#include <filesystem>

#include "store_test_support.h"

namespace pursuit {
namespace {

namespace fs = std::filesystem;
using SafeFileTest = testing::TempDirTest;

Bytes Make(size_t n, uint8_t seed) {
  Bytes b(n);
  for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>(seed + i * 31);
  return b;
}

TEST_F(SafeFileTest, WritesReadBackAndKeepThePreviousCopy) {
  const std::string file = Path("carInfo.dat");
  const Bytes first = Make(3000, 1), second = Make(10, 9);

  ASSERT_TRUE(WriteFileAtomic(file, first));
  EXPECT_EQ(ReadFile(file), first);
  EXPECT_FALSE(fs::exists(BackupPath(file)));  // nothing to keep yet

  ASSERT_TRUE(WriteFileAtomic(file, second));
  EXPECT_EQ(ReadFile(file), second);
  EXPECT_EQ(ReadFile(BackupPath(file)), first);
  EXPECT_FALSE(fs::exists(file + ".tmp"));

  ASSERT_TRUE(WriteFileAtomic(file, std::string_view("")));
  EXPECT_EQ(ReadFile(file), Bytes{});
  EXPECT_EQ(ReadFile(BackupPath(file)), second);
}

TEST_F(SafeFileTest, MissingFileIsNotAnError) {
  std::string error = "stale";
  EXPECT_EQ(ReadFile(Path("carInfo.dat"), &error), std::nullopt);
  EXPECT_EQ(error, "");
}

TEST_F(SafeFileTest, UnreadablePathsSayWhy) {
  fs::create_directory(Path("dir"));
  std::string error;
  EXPECT_EQ(ReadFile(Path("dir"), &error), std::nullopt);
  EXPECT_NE(error, "");
}

// Every way the write can fail must leave the old save untouched.
TEST_F(SafeFileTest, FailedWriteLeavesTheOldFile) {
  const std::string file = Path("carInfo.dat");
  const Bytes old = Make(500, 3);
  ASSERT_TRUE(WriteFileAtomic(file, old));

  // A directory that cannot be moved out of the way: the write cannot start.
  fs::create_directory(file + ".tmp");
  for (int n = 1; n < 1000; ++n)
    fs::create_directory(file + ".tmp.not-a-file-" + std::to_string(n));
  std::string error;
  EXPECT_FALSE(WriteFileAtomic(file, Make(800, 4), &error));
  EXPECT_NE(error.find("carInfo.dat"), std::string::npos);
  EXPECT_TRUE(Logged("platform", "Could not save"));
  EXPECT_EQ(ReadFile(file), old);
  for (int n = 1; n < 1000; ++n) fs::remove(file + ".tmp.not-a-file-" + std::to_string(n));
  fs::remove(file + ".tmp");

  // The disk fills up half-way through the new content.
  signal(SIGXFSZ, SIG_IGN);
  rlimit saved;
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool wrote = WriteFileAtomic(file, Make(100000, 5), &error);
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, SIG_DFL);
  EXPECT_FALSE(wrote);
  EXPECT_EQ(ReadFile(file), old);
  EXPECT_FALSE(fs::exists(file + ".tmp"));  // no half-written leftovers

  // The file's directory is gone.
  EXPECT_FALSE(WriteFileAtomic(Path("missing/carInfo.dat"), old));
  EXPECT_FALSE(WriteFileAtomic("", old));

  // And after all that an ordinary save still works.
  EXPECT_TRUE(WriteFileAtomic(file, Make(20, 6)));
  EXPECT_EQ(ReadFile(BackupPath(file)), old);
}

// A stale temporary from a crashed save is simply written over.
TEST_F(SafeFileTest, StaleTemporaryIsReplaced) {
  const std::string file = Path("carInfo.dat");
  WriteRaw(file + ".tmp", std::string(9000, 'x'));
  const Bytes data = Make(12, 7);
  ASSERT_TRUE(WriteFileAtomic(file, data));
  EXPECT_EQ(ReadFile(file), data);
}

}  // namespace
}  // namespace pursuit
