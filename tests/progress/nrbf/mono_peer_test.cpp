// Our stored records against the real thing: Mono's BinaryFormatter, driven by the C#
// program in peer/. Both sides build the same table of records; we compare the bytes
// each writes, and each reads what the other wrote.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "progress/nrbf/peer_cases.h"
#include "progress/table_manager.h"
#include "progress/trophy_manager.h"

namespace pursuit::nrbf::test {
namespace {

namespace fs = std::filesystem;

std::string FindTool(const char* name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    const fs::path candidate = fs::path(dir) / name;
    if (!dir.empty() && fs::exists(candidate)) return candidate.string();
  }
  return {};
}

fs::path PeerSource() {
  if (const char* root = std::getenv("PURSUIT_SOURCE_DIR")) {
    return fs::path(root) / "tests/progress/nrbf/peer/NrbfPeer.cs";
  }
  return fs::path(__FILE__).parent_path() / "peer/NrbfPeer.cs";
}

// Runs a command, returning its exit code and standard output.
int RunCommand(const std::string& command, std::string& output) {
  output.clear();
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return -1;
  char buffer[4096];
  size_t n = 0;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  return pclose(pipe);
}

std::vector<uint8_t> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::string Hex(const std::vector<uint8_t>& b, size_t from, size_t to) {
  std::string s;
  for (size_t i = from; i < std::min(to, b.size()); ++i) s += fmt::format("{:02x} ", b[i]);
  return s;
}

// Where two byte strings part, with some context of each.
std::string DescribeDifference(const std::vector<uint8_t>& ours, const std::vector<uint8_t>& mono) {
  size_t i = 0;
  while (i < ours.size() && i < mono.size() && ours[i] == mono[i]) ++i;
  const size_t from = i >= 16 ? i - 16 : 0;
  return fmt::format("lengths ours {} / mono {}; first difference at offset {}\n  ours: {}\n  mono: {}",
                     ours.size(), mono.size(), i, Hex(ours, from, i + 24), Hex(mono, from, i + 24));
}

class MonoPeer : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    mono_ = FindTool("mono");
    const std::string mcs = FindTool("mcs");
    if (mono_.empty() || mcs.empty()) {
      skipReason_ = "Mono (mono-runtime, mono-mcs) is not installed; scripts/install-deps.sh installs it";
      return;
    }
    char pattern[] = "/tmp/pursuit-nrbf-peer-XXXXXX";
    if (!mkdtemp(pattern)) {
      compileError_ = "cannot make a temporary directory";
      return;
    }
    dir_ = pattern;
    exe_ = (dir_ / "Assembly-CSharp.exe").string();
    std::string output;
    const int rc = RunCommand(fmt::format("\"{}\" -nologo -out:\"{}\" \"{}\"", mcs, exe_, PeerSource().string()),
                       output);
    if (rc != 0) compileError_ = "mcs failed:\n" + output;
  }

  static void TearDownTestSuite() {
    if (!dir_.empty()) {
      std::error_code ec;
      fs::remove_all(dir_, ec);
    }
  }

  void SetUp() override {
    if (!skipReason_.empty()) GTEST_SKIP() << skipReason_;
    ASSERT_TRUE(compileError_.empty()) << compileError_;
  }

  static std::string Peer(const std::string& args) {
    std::string output;
    const int rc = RunCommand(fmt::format("\"{}\" \"{}\" {}", mono_, exe_, args), output);
    EXPECT_EQ(rc, 0) << "peer " << args << " failed:\n" << output;
    return output;
  }

  static std::vector<uint8_t> MonoBytes(const std::string& name) {
    static bool written = false;
    if (!written) {
      Peer(fmt::format("write \"{}\"", dir_.string()));
      written = true;
    }
    return ReadFile(dir_ / (name + ".mono.bin"));
  }

  static inline std::string mono_, exe_, skipReason_, compileError_;
  static inline fs::path dir_;
};

TEST_F(MonoPeer, HasTheSameCaseTable) {
  std::string expected;
  for (const auto& c : PeerCases()) expected += c.name + "\n";
  EXPECT_EQ(Peer("list"), expected);
}

TEST_F(MonoPeer, OurBytesEqualTheFormattersBytes) {
  for (const auto& c : PeerCases()) {
    const std::vector<uint8_t> mono = MonoBytes(c.name);
    ASSERT_FALSE(mono.empty()) << c.name;
    const std::vector<uint8_t> ours = EncodeAny(c.record);
    EXPECT_TRUE(ours == mono) << c.name << ": " << DescribeDifference(ours, mono);
  }
}

TEST_F(MonoPeer, WeReadWhatTheFormatterWrote) {
  for (const auto& c : PeerCases()) {
    const std::vector<uint8_t> mono = MonoBytes(c.name);
    auto read = DecodeLike(c.record, mono);
    ASSERT_TRUE(read.ok()) << c.name << ": " << read.error();
    EXPECT_EQ(FirstDifference(c.record, *read), "") << c.name;
    // What we read keeps the collections' shapes, so writing it again gives the file back.
    EXPECT_TRUE(EncodeAny(*read) == mono) << c.name;
  }
}

TEST_F(MonoPeer, TheFormatterReadsWhatWeWrote) {
  for (const auto& c : PeerCases()) WriteFile(dir_ / (c.name + ".ours.bin"), EncodeAny(c.record));
  const std::string output = Peer(fmt::format("read \"{}\"", dir_.string()));
  std::map<std::string, std::string> verdicts;
  std::istringstream lines(output);
  std::string line;
  while (std::getline(lines, line)) {
    const size_t space = line.find(' ');
    if (space != std::string::npos) verdicts[line.substr(0, space)] = line.substr(space + 1);
  }
  for (const auto& c : PeerCases()) {
    EXPECT_EQ(verdicts[c.name], "MATCH") << c.name << "\nfull peer output:\n" << output;
  }
}

// A score table as play builds it, through the formatter and back: the .NET side
// reads every row as we wrote it, writes the same bytes again, and the table we
// read from its bytes is the one we started from.
TEST_F(MonoPeer, AScoreTableOfPlayRoundTripsThroughTheFormatter) {
  TableManager table;
  table.AddEntry("MALL", "OG", 35.5f);
  table.AddEntry("MALL", "OG", 121.f);
  table.AddEntry("WINTER", "OG", 12.25f);
  table.AddEntry("MALL", "MUSCLE", 89.999f);
  table.AddEntry("CAR SHOP", "RAT RACER", 70.f);
  table.AddEntry("MALL", "UNKNOWN", 240.f);
  const std::vector<uint8_t> ours = Encode(table.ToRecord());
  WriteFile(dir_ / "play_table.ours.bin", ours);
  const std::string rows =
      Peer(fmt::format("table \"{}\" \"{}\"", (dir_ / "play_table.ours.bin").string(),
                       (dir_ / "play_table.mono.bin").string()));
  std::string expected;
  for (const pursuit::TableEntry& e : table.savedTable) {
    expected += fmt::format("{}|{}|{:08X}|{:08X}|{}|{}|{}|{}|{}|{}\n", e.mapName, e.carName,
                            std::bit_cast<uint32_t>(e.latestTimeScore),
                            std::bit_cast<uint32_t>(e.bestScore), e.diamond, e.platinum, e.gold,
                            e.silver, e.bronze, e.games);
  }
  EXPECT_EQ(rows, expected);
  const std::vector<uint8_t> mono = ReadFile(dir_ / "play_table.mono.bin");
  EXPECT_TRUE(ours == mono) << DescribeDifference(ours, mono);
  Result<TableData> back = DecodeTableData(mono);
  ASSERT_TRUE(back.ok()) << back.error();
  EXPECT_EQ(TableManager::FromRecord(*back), table.savedTable);
}

// The trophy table as play leaves it (every kind, a few found, one found twice,
// and a row for a name the game no longer has) read by the formatter row for
// row, written back byte for byte, and read again by the manager as it was.
TEST_F(MonoPeer, ATrophyTableOfPlayRoundTripsThroughTheFormatter) {
  TrophyManager trophies;
  trophies.CreateTrophyData();
  trophies.FoundTrophy("bomb");
  trophies.FoundTrophy("bomb");
  trophies.FoundTrophy("remote");
  trophies.FoundTrophy("goldenWheel");
  const std::vector<uint8_t> ours = Encode(trophies.ToRecord());
  WriteFile(dir_ / "play_trophies.ours.bin", ours);
  const std::string rows =
      Peer(fmt::format("trophies \"{}\" \"{}\"", (dir_ / "play_trophies.ours.bin").string(),
                       (dir_ / "play_trophies.mono.bin").string()));
  std::string expected;
  for (const pursuit::Trophy& t : trophies.myTrophyTable) {
    expected += fmt::format("{}|{}|{}|{}|{}\n", t.trophyName, t.status, t.count, t.stage, t.rarity);
  }
  EXPECT_EQ(rows, expected);
  EXPECT_NE(expected.find("bomb|1|2|0|0\n"), std::string::npos);
  const std::vector<uint8_t> mono = ReadFile(dir_ / "play_trophies.mono.bin");
  EXPECT_TRUE(ours == mono) << DescribeDifference(ours, mono);
  Result<TrophyData> back = DecodeTrophyData(mono);
  ASSERT_TRUE(back.ok()) << back.error();
  EXPECT_EQ(Encode(*back), ours);
}

}  // namespace
}  // namespace pursuit::nrbf::test
