// The cache folder: where it is, what it gives back, and that a damaged, cut,
// stale or foreign file is never trusted (and never crashes the reader).
#include "engine/core/file_cache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "support/temp_dir.h"

namespace pursuit {
namespace {

namespace fs = std::filesystem;

// Byte i is i * 7 + 3 modulo 256: 3, 10, 17 and so on. A shorter payload is a prefix of a longer
// one, so a payload can be checked by building it again from its size.
std::vector<uint8_t> Payload(size_t n) {
  std::vector<uint8_t> p(n);
  for (size_t i = 0; i < n; ++i) p[i] = static_cast<uint8_t>(i * 7 + 3);
  return p;
}

// A file that cannot be opened gives an empty list rather than an error.
std::vector<uint8_t> ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole file, behind the cache's back. The stream closes on return, so a Load that
// follows sees the new bytes.
void WriteBytes(const fs::path& p, const std::vector<uint8_t>& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// An absolute XDG path wins, with or without a trailing slash. Otherwise .cache under an absolute
// home is used, and with neither the folder is empty.
TEST(FileCacheFolder, FollowsXdgThenHomeAndIgnoresRelativePaths) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* folder;
  } cases[] = {
      {"/x/cache", "/home/p", "/x/cache/pursuit"},
      {"/x/cache/", "/home/p", "/x/cache/pursuit"},
      {"", "/home/p", "/home/p/.cache/pursuit"},
      {"relative", "/home/p", "/home/p/.cache/pursuit"},
      {"", "", ""},
      {"", "relative", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FileCache::ResolveFolder(c.xdg, c.home), c.folder) << c.xdg << " | " << c.home;
  }
}

class FileCacheTest : public ::testing::Test {
 protected:
  void SetUp() override { dir = testing::MakeTempDir("file_cache_"); }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(FileCacheTest, GivesBackWhatItKeptOnlyForTheSameKey) {
  // The folder is made on the first write.
  const FileCache cache((dir / "made" / "pursuit").string());
  EXPECT_FALSE(cache.Load("entry.bin", 42));
  // Large and of an odd size, so that a reader working in blocks also has to get the last partial
  // one right.
  const auto payload = Payload(100001);
  ASSERT_TRUE(cache.Store("entry.bin", 42, payload));
  EXPECT_EQ(cache.Load("entry.bin", 42), payload);
  EXPECT_FALSE(cache.Load("entry.bin", 43));  // made from other inputs: stale
  // A new entry replaces the old one whole; no temporary files are left.
  ASSERT_TRUE(cache.Store("entry.bin", 43, Payload(5)));
  EXPECT_EQ(cache.Load("entry.bin", 43), Payload(5));
  EXPECT_FALSE(cache.Load("entry.bin", 42));
  // Storing under key 43 reused the file of key 42, so a second entry here would be a leftover.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "made" / "pursuit"), {}), 1);
  // An empty payload is a payload.
  ASSERT_TRUE(cache.Store("empty.bin", 1, {}));
  // Compared with an empty vector rather than tested for truth, because a missing entry must stay
  // distinct from an empty one.
  EXPECT_EQ(cache.Load("empty.bin", 1), std::vector<uint8_t>{});
}

TEST_F(FileCacheTest, NoFolderOrAStrangeNameKeepsNothing) {
  // Made without a folder, the cache is switched off: storing and loading both fail quietly.
  const FileCache none;
  EXPECT_FALSE(none.enabled());
  EXPECT_FALSE(none.Store("a.bin", 1, Payload(10)));
  EXPECT_FALSE(none.Load("a.bin", 1));
  const FileCache cache(dir.string());
  // A name may not be empty, start with a dot, lead to another folder or contain a space.
  for (const char* name : {"", ".hidden", "../up.bin", "a/b.bin", "sp ace"}) {
    EXPECT_EQ(cache.PathOf(name), "") << name;
    EXPECT_FALSE(cache.Store(name, 1, Payload(10))) << name;
  }
  EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(FileCacheTest, EveryCutAndEveryFlippedByteReadsAsMissing) {
  const FileCache cache(dir.string());
  const auto payload = Payload(64);
  ASSERT_TRUE(cache.Store("e.bin", 7, payload));
  const fs::path file = dir / "e.bin";
  // The file's raw bytes, including whatever the cache stores besides the payload, so the loops
  // below damage that part as well.
  const auto good = ReadBytes(file);
  for (size_t cut = 0; cut < good.size(); ++cut) {
    WriteBytes(file, std::vector<uint8_t>(good.begin(), good.begin() + cut));
    EXPECT_FALSE(cache.Load("e.bin", 7)) << "cut at " << cut;
  }
  for (size_t at = 0; at < good.size(); ++at) {
    auto bad = good;
    // Flipping one bit guarantees that the byte differs, whatever it was.
    bad[at] ^= 0x10;
    WriteBytes(file, bad);
    EXPECT_FALSE(cache.Load("e.bin", 7)) << "flipped byte " << at;
  }
  // Extra bytes at the end count as damage too, even though the kept part is whole.
  auto longer = good;
  longer.push_back(0);
  WriteBytes(file, longer);
  EXPECT_FALSE(cache.Load("e.bin", 7));
  // A directory where the file should be is no entry either, and is replaced on the next write.
  fs::remove(file);
  fs::create_directory(file);
  EXPECT_FALSE(cache.Load("e.bin", 7));
  fs::remove(file);
  // Putting the original bytes back makes the entry load again, which shows that the refusals
  // above came from the damage.
  WriteBytes(file, good);
  EXPECT_EQ(cache.Load("e.bin", 7), payload);
}

TEST_F(FileCacheTest, WritersAtOnceLeaveOneWholeEntry) {
  const FileCache cache(dir.string());
  std::vector<std::thread> writers;
  for (int t = 0; t < 4; ++t) {
    writers.emplace_back([&cache, t] {
      // Each thread writes its own length, 20000 to 20003 bytes, under the same name and key.
      for (int i = 0; i < 20; ++i) cache.Store("shared.bin", 9, Payload(20000 + t));
    });
  }
  for (std::thread& w : writers) w.join();
  const auto kept = cache.Load("shared.bin", 9);
  ASSERT_TRUE(kept);
  EXPECT_GE(kept->size(), 20000u);
  // Rebuilding the payload from the size that was read shows that the entry is one writer's work
  // from start to end. Which writer came last does not matter.
  EXPECT_EQ(*kept, Payload(kept->size()));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 1);
}

TEST(CacheHash, DependsOnEveryByteAndTheLength) {
  // Starts from a new CacheHash on each call, so no state carries over between the values
  // compared.
  const auto hash = [](std::vector<uint8_t> bytes) {
    CacheHash h;
    h.Add(bytes);
    return h.value();
  };
  const auto base = Payload(37);
  EXPECT_EQ(hash(base), hash(base));
  for (size_t i = 0; i < base.size(); ++i) {
    auto other = base;
    other[i] ^= 1;
    EXPECT_NE(hash(other), hash(base)) << i;
  }
  // A zero byte must change the hash, or inputs that differ only in trailing zeros would share a
  // key.
  EXPECT_NE(hash({}), hash({0}));
  EXPECT_NE(hash({0}), hash({0, 0}));
}

}  // namespace
}  // namespace pursuit
