// The soak: an hour of play per stage, headless, to find what a long session
// leaks or grows (tests/support/soak_session.h says what is played and
// watched). Prints a markdown table, one row per stage, and under it each goal
// missed with what holds it back; exits 1 when a goal is missed.
//
//   build/release/bench/bench_soak [--stage N] [--minutes M] [--jobs J] [--seed S] [--take-portals]
//
// Without --stage every stage is played, each in a process of its own (its own
// resident memory), at most J (default 6) at once; run it under `taskset` to
// keep it on chosen cores. --minutes is the game time per stage (default 60);
// resident memory is judged from the tenth minute on (--warmup-minutes).
//
// To see what a miss is made of, with --stage: PURSUIT_SOAK_RUNS=1 lists every
// run (its powerup, objects at its start and game over, length, wrecks),
// PURSUIT_SOAK_DIFF=1 the object names each run starts with more or fewer of
// than the first, and PURSUIT_SOAK_TRACE=N the car's state every N frames of a
// run (where it is, its layer, hit points, the powerup running).
#include <fmt/format.h>
#include <limits.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <semaphore>
#include <string>
#include <thread>
#include <vector>

#include "progress/zq_data.h"
#include "soak_session.h"

namespace {

using namespace pursuit;

struct Args {
  int stage = -1;
  double minutes = 60.0;
  double warmupMinutes = 10.0;
  int jobs = 6;
  uint64_t seed = 1;
  bool row = false;      // a child: the row and its misses only
  bool portals = false;  // an open portal takes the car in after a second, driver or not
};

bool Parse(int argc, char** argv, Args& a) {
  for (int i = 1; i < argc; ++i) {
    const std::string k = argv[i];
    const bool hasValue = i + 1 < argc;
    if (k == "--row") {
      a.row = true;
    } else if (k == "--take-portals") {
      a.portals = true;
    } else if (k == "--stage" && hasValue) {
      a.stage = std::atoi(argv[++i]);
    } else if (k == "--minutes" && hasValue) {
      a.minutes = std::atof(argv[++i]);
    } else if (k == "--warmup-minutes" && hasValue) {
      a.warmupMinutes = std::atof(argv[++i]);
    } else if (k == "--jobs" && hasValue) {
      a.jobs = std::max(1, std::atoi(argv[++i]));
    } else if (k == "--seed" && hasValue) {
      a.seed = std::strtoull(argv[++i], nullptr, 10);
    } else {
      std::fprintf(stderr,
                   "usage: bench_soak [--stage N] [--minutes M] [--warmup-minutes W] [--jobs J] "
                   "[--seed S] [--take-portals]\n");
      return false;
    }
  }
  return a.stage < ZQData::kStageCount && a.minutes > 0.0;
}

// One stage in this process: its row, then a "miss: " line per goal missed.
int PlayStage(const Args& a) {
  testing::SoakOptions o;
  o.stage = a.stage;
  o.seed = a.seed;
  o.noiseSeed = a.seed * 1000 + static_cast<uint64_t>(a.stage) + 1;
  o.seconds = a.minutes * 60.0;
  o.warmup = a.warmupMinutes * 60.0;
  o.takePortals = a.portals;
  const testing::SoakReport r = testing::RunSoak(o);
  if (!a.row) std::fputs(testing::SoakTableHeader().c_str(), stdout);
  std::fputs(testing::SoakTableRow(r).c_str(), stdout);
  for (const std::string& m : r.Misses()) std::printf("miss: stage %d: %s\n", a.stage, m.c_str());
  std::fprintf(stderr,
               "stage %d: %ld frames in %.1f s wall (%.0fx real time), %d swerves, %d warp zones "
               "entered\n",
               a.stage, r.frames, r.wallSeconds,
               r.wallSeconds > 0 ? static_cast<double>(r.frames) / 60.0 / r.wallSeconds : 0.0,
               r.swerves, r.warpZoneEntries);
  if (std::getenv("PURSUIT_SOAK_RUNS")) {
    for (const testing::SoakRun& run : r.runs) {
      std::fprintf(stderr,
                   "run at %.1f s: powerup %d, %zu objects at start, %zu at game over, "
                   "%.1f s, %d wrecks, %d fired\n",
                   run.startedAt, run.powerup, run.objectsAtStart, run.objectsAtGameOver,
                   run.runTime, run.wrecks, run.fired);
    }
  }
  std::fflush(stdout);
  return r.Misses().empty() ? 0 : 1;
}

std::string Self() {
  char path[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return {};
  path[n] = '\0';
  return path;
}

// Every stage in a child process of its own, at most `jobs` at once.
int PlayAll(const Args& a) {
  const std::string self = Self();
  if (self.empty()) return 2;
  struct Child {
    std::string out;
    int status = -1;
  };
  std::vector<Child> children(ZQData::kStageCount);
  std::counting_semaphore<64> slots(std::min(a.jobs, 64));
  std::vector<std::thread> threads;
  for (int stage = 0; stage < ZQData::kStageCount; ++stage) {
    threads.emplace_back([&, stage] {
      slots.acquire();
      const std::string command = fmt::format(
          "'{}' --row --stage {} --minutes {} --warmup-minutes {} --seed {}{}", self, stage,
          a.minutes, a.warmupMinutes, a.seed, a.portals ? " --take-portals" : "");
      Child& c = children[static_cast<size_t>(stage)];
      if (FILE* p = popen(command.c_str(), "r")) {
        char buffer[4096];
        while (size_t n = std::fread(buffer, 1, sizeof buffer, p)) c.out.append(buffer, n);
        c.status = pclose(p);
      }
      slots.release();
    });
  }
  for (std::thread& t : threads) t.join();
  std::string rows, misses;
  bool allMet = true;
  for (int stage = 0; stage < ZQData::kStageCount; ++stage) {
    const Child& c = children[static_cast<size_t>(stage)];
    size_t rowEnd = c.out.find('\n');
    if (c.out.rfind("| ", 0) != 0 || rowEnd == std::string::npos) {
      // No row: the process died (a crash is a miss like any other).
      rows += fmt::format("| {} {} | crashed (status {}) | | | | | | | | | | | | | **not met** |\n",
                          stage, ZQData::mapNames[static_cast<size_t>(stage)], c.status);
      misses += fmt::format("miss: stage {}: the process ended without a report (status {})\n",
                            stage, c.status);
      allMet = false;
      continue;
    }
    rows += c.out.substr(0, rowEnd + 1);
    misses += c.out.substr(rowEnd + 1);
    if (c.status != 0) allMet = false;
  }
  std::printf("Soak: %.0f min of game time per stage, seed %llu\n\n%s%s", a.minutes,
              static_cast<unsigned long long>(a.seed), testing::SoakTableHeader().c_str(),
              rows.c_str());
  if (!misses.empty()) std::printf("\n%s", misses.c_str());
  std::printf("\n%s\n", allMet ? "every goal met" : "goals missed");
  return allMet ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  Args a;
  if (!Parse(argc, argv, a)) return 2;
  return a.stage >= 0 ? PlayStage(a) : PlayAll(a);
}
