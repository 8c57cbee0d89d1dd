// The pursuit program end to end, headless: golden summary lines per stage,
// golden recordings replayed to their lines, a record-then-replay round trip,
// and recordings that must be refused.
//
// The golden lines live in tests/app/golden_runs.txt. When play changes on
// purpose, rewrite them with scripts/update-golden-runs.sh and commit the
// file with the change that explains it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace pursuit {
namespace {

namespace fs = std::filesystem;

struct Outcome {
  int exitCode = -1;
  std::string out;  // the last line of standard output
  std::string err;
};

class HeadlessProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testing::MakeTempDir("pursuit-app-");
    ASSERT_FALSE(dir_.empty());
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs the program with `args` on a data directory of its own.
  Outcome Run(const std::string& args) {
    static int runs = 0;
    const fs::path data = dir_ / ("data" + std::to_string(++runs));
    const fs::path out = dir_ / "out.txt", err = dir_ / "err.txt";
    std::string command = PURSUIT_BINARY;  // appended to: GCC 12 warns falsely on a + chain
    command += " --headless " + args + " --data-dir " + data.string() + " >" + out.string() +
               " 2>" + err.string();
    const int status = std::system(command.c_str());
    Outcome o;
    o.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream o1(out), o2(err);
    for (std::string line; std::getline(o1, line);) o.out = line;
    o.err.assign(std::istreambuf_iterator<char>(o2), {});
    return o;
  }

  fs::path dir_;
};

std::string RunArgs(const std::string& seed, const std::string& stage, const std::string& car,
                    const std::string& seconds) {
  return "--autopilot --seed " + seed + " --stage " + stage + " --car " + car + " --seconds " +
         seconds;
}

struct Golden {
  std::string args;
  std::string line;
};

// "seed stage car seconds | summary line" per run; '#' lines are comments.
std::vector<Golden> ReadGolden(std::vector<std::string>* comments) {
  std::vector<Golden> runs;
  std::ifstream in(PURSUIT_GOLDEN_FILE);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') {
      if (comments) comments->push_back(line);
      continue;
    }
    const size_t bar = line.find(" | ");
    if (bar == std::string::npos) continue;
    std::istringstream fields(line.substr(0, bar));
    std::string seed, stage, car, seconds;
    fields >> seed >> stage >> car >> seconds;
    runs.push_back({RunArgs(seed, stage, car, seconds), line.substr(bar + 3)});
    runs.back().args += "\t" + line.substr(0, bar);
  }
  return runs;
}

TEST_F(HeadlessProgramTest, GoldenRunsGiveTheirExactSummaryLine) {
  std::vector<std::string> comments;
  std::vector<Golden> runs = ReadGolden(&comments);
  ASSERT_GE(runs.size(), 8u) << "one run per stage at least, in " << PURSUIT_GOLDEN_FILE;
  const bool update = std::getenv("PURSUIT_UPDATE_GOLDEN") != nullptr;
  std::string rewritten;
  for (const std::string& c : comments) rewritten += c + "\n";
  for (const Golden& g : runs) {
    const std::string args = g.args.substr(0, g.args.find('\t'));
    const std::string options = g.args.substr(g.args.find('\t') + 1);
    SCOPED_TRACE(options);
    const Outcome o = Run(args);
    ASSERT_EQ(o.exitCode, 0) << o.err;
    if (!update) {
      EXPECT_EQ(o.out, g.line) << "play changed: if on purpose, run scripts/update-golden-runs.sh";
    }
    rewritten += options + " | " + o.out + "\n";
  }
  if (update) std::ofstream(PURSUIT_GOLDEN_FILE, std::ios::trunc) << rewritten;
}

// Golden recordings: input recorded once with the driver at the wheel and a
// powerup carried, committed in tests/app/recordings/, each with the exact line
// its replay gives. A build that replays one to another line plays the same
// input differently: if on purpose, scripts/update-golden-runs.sh records them
// afresh (the old input may no longer fit the new play) and rewrites the lines.
struct GoldenRecording {
  std::string file;     // in the recordings folder
  std::string options;  // seed stage car powerup seconds
  std::string line;
};

fs::path RecordingsDir() {
  return fs::path(PURSUIT_GOLDEN_RECORDINGS).parent_path() / "recordings";
}

// "file seed stage car powerup seconds | summary line" per recording; '#' lines are comments.
std::vector<GoldenRecording> ReadGoldenRecordings(std::vector<std::string>& comments) {
  std::vector<GoldenRecording> out;
  std::ifstream in(PURSUIT_GOLDEN_RECORDINGS);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') {
      comments.push_back(line);
      continue;
    }
    const size_t bar = line.find(" | ");
    if (bar == std::string::npos) continue;
    std::istringstream fields(line.substr(0, bar));
    GoldenRecording g;
    fields >> g.file;
    std::getline(fields >> std::ws, g.options);
    g.line = line.substr(bar + 3);
    out.push_back(g);
  }
  return out;
}

TEST_F(HeadlessProgramTest, GoldenRecordingsReplayToTheirExactSummaryLine) {
  std::vector<std::string> comments;
  const std::vector<GoldenRecording> recordings = ReadGoldenRecordings(comments);
  ASSERT_GE(recordings.size(), 3u) << "in " << PURSUIT_GOLDEN_RECORDINGS;
  const bool update = std::getenv("PURSUIT_UPDATE_GOLDEN") != nullptr;
  std::string rewritten;
  for (const std::string& c : comments) rewritten += c + "\n";
  for (const GoldenRecording& g : recordings) {
    SCOPED_TRACE(g.file + " " + g.options);
    const std::string file = (RecordingsDir() / g.file).string();
    std::string recordedLine;
    if (update) {
      std::istringstream fields(g.options);
      std::string seed, stage, car, powerup, seconds;
      fields >> seed >> stage >> car >> powerup >> seconds;
      const Outcome recorded =
          Run(RunArgs(seed, stage, car, seconds) + " --powerup " + powerup + " --record " + file);
      ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
      recordedLine = recorded.out;
    }
    // The recording brings its seed, stage, car, step and powerup: nothing else is given.
    const Outcome replayed = Run("--replay " + file);
    ASSERT_EQ(replayed.exitCode, 0) << replayed.err;
    if (update) {
      ASSERT_EQ(replayed.out, recordedLine) << "the fresh recording does not replay to its own run";
    } else {
      EXPECT_EQ(replayed.out, g.line) << "the recorded input plays differently: if on purpose, run "
                                         "scripts/update-golden-runs.sh";
    }
    rewritten += g.file + " " + g.options + " | " + replayed.out + "\n";
  }
  if (update) std::ofstream(PURSUIT_GOLDEN_RECORDINGS, std::ios::trunc) << rewritten;
}

std::string Checksum(const std::string& summary) {
  const size_t at = summary.find("checksum=");
  return at == std::string::npos ? std::string() : summary.substr(at);
}

TEST_F(HeadlessProgramTest, ARecordedRunReplaysToTheSameChecksum) {
  const std::string rec = (dir_ / "run.txt").string();
  const Outcome recorded =
      Run("--seconds 4 --seed 5 --stage 2 --car 3 --autopilot --record " + rec);
  ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
  ASSERT_NE(Checksum(recorded.out), "");
  // The recording brings seed, stage, car and step; none are given again.
  const Outcome replayed = Run("--replay " + rec);
  ASSERT_EQ(replayed.exitCode, 0) << replayed.err;
  EXPECT_EQ(Checksum(replayed.out), Checksum(recorded.out));
  EXPECT_EQ(replayed.out, recorded.out);
  // The same options given again agree with it.
  EXPECT_EQ(Run("--replay " + rec + " --seed 5 --stage 2").out, recorded.out);

  // Through a Windows editor: CRLF line ends and no final newline.
  std::ifstream in(rec, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  std::string crlf;
  for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  crlf.resize(crlf.size() - 2);
  const std::string edited = (dir_ / "edited.txt").string();
  std::ofstream(edited, std::ios::binary) << crlf;
  EXPECT_EQ(Run("--replay " + edited).out, recorded.out);
}

TEST_F(HeadlessProgramTest, DamagedOrConflictingReplaysAreRefusedClearly) {
  const std::string rec = (dir_ / "run.txt").string();
  ASSERT_EQ(Run("--seconds 1 --seed 5 --stage 2 --car 3 --autopilot --record " + rec).exitCode, 0);
  std::ifstream in(rec, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  const size_t frame = text.find("\nf ") + 1;

  struct Case {
    const char* what;
    std::string content;
    std::string extraArgs;
    const char* says;
  };
  std::string damagedFrame = text;
  damagedFrame.replace(frame, 3, "f x");
  const Case cases[] = {
      {"a damaged frame line", damagedFrame, "", "was refused: line 4:"},
      {"cut in the middle of a line", text.substr(0, frame + 7), "", "line 4 is cut short"},
      {"not a recording", "hello\n", "", "it is not an input recording"},
      {"another seed", text, "--seed 6", "--seed 6 conflicts with the recording"},
      {"another car", text, "--car 1", "--car 1 conflicts with the recording"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string file = (dir_ / "case.txt").string();
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.content;
    const Outcome o = Run("--replay " + file + " " + c.extraArgs);
    EXPECT_EQ(o.exitCode, 2);
    EXPECT_NE(o.err.find(c.says), std::string::npos) << o.err;
    EXPECT_EQ(o.out.find("checksum="), std::string::npos) << "nothing was played";
  }
}

}  // namespace
}  // namespace pursuit
