// The balance report: plays N autopilot runs on every stage over fixed seeds
// (1 .. N) and prints, per stage, the median and spread of the survival time
// and of the wrecks. Not a timing benchmark: the figures are the game's, the
// same on every machine for the same build.
//
//   build/release/bench/balance_report [runs per stage, default 9] [longest run s, default 120]
//                                      [one stage index, default all]
//
// A run ends at the game over, or at the longest run (then counted at that
// length: the autopilot survived it).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/autopilot.h"
#include "game/game_manager.h"
#include "headless_game.h"
#include "progress/zq_data.h"

namespace {

using namespace pursuit;

struct RunResult {
  float seconds = 0.f;
  int wrecks = 0;
  std::string killedBy;
};

RunResult PlayRun(int stage, uint64_t seed, double longest) {
  World world(seed);
  testing::HeadlessParts parts;
  parts.interface = parts.renderer = parts.audio = false;
  Input& input = testing::AddHeadlessServices(world, parts);
  RunResult r;
  if (!testing::LoadQuickStart(world, stage)) return r;
  Autopilot pilot;
  const long maxFrames = static_cast<long>(longest / testing::kGameFrame) + 600;
  for (long f = 0; f < maxFrames; ++f) {
    testing::PlayFrame(world, input, &pilot);
    const GameManager* gm = GameManager::Instance();
    if (!gm || !gm->isGameStarted()) continue;
    r.seconds = gm->myTime;
    r.wrecks = gm->carCrashes;
    if (gm->isGameOver() || gm->myTime >= longest) break;
  }
  r.seconds = std::min<float>(r.seconds, static_cast<float>(longest));
  return r;
}

template <typename T>
T Median(std::vector<T> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  if (n == 0) return T{};
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
  const double longest = argc > 2 ? std::max(5.0, std::atof(argv[2])) : 120.0;
  const int only = argc > 3 ? std::atoi(argv[3]) : -1;
  std::printf(
      "| stage | runs | median s | min–max s | quartiles s | median wrecks | min–max wrecks |\n");
  std::printf("|---|---|---|---|---|---|---|\n");
  bool allMet = true;
  for (int stage = 0; stage < ZQData::kStageCount; ++stage) {
    if (only >= 0 && stage != only) continue;
    std::vector<float> times;
    std::vector<int> wrecks;
    for (int i = 1; i <= runs; ++i) {
      const RunResult r = PlayRun(stage, static_cast<uint64_t>(i), longest);
      times.push_back(r.seconds);
      wrecks.push_back(r.wrecks);
    }
    std::vector<float> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    const float q1 = sorted[sorted.size() / 4], q3 = sorted[(sorted.size() * 3) / 4];
    const float median = Median(times);
    allMet = allMet && median >= 10.f;
    std::printf("| %s | %d | %.1f | %.1f–%.1f | %.1f–%.1f | %d | %d–%d |\n",
                std::string(ZQData::mapNames[static_cast<size_t>(stage)]).c_str(), runs, median,
                sorted.front(), sorted.back(), q1, q3, Median(wrecks),
                *std::min_element(wrecks.begin(), wrecks.end()),
                *std::max_element(wrecks.begin(), wrecks.end()));
    std::fflush(stdout);
  }
  std::printf("\ngoal (every stage's median at least 10 s): %s\n", allMet ? "met" : "NOT met");
  return allMet ? 0 : 1;
}
