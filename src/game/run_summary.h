#pragma once
// What a headless session reports at its end: the scenes and menu phases it
// passed through and the state of the run it ended on, as `key=value` fields.
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace pursuit {
class World;
namespace game {

// Watches the world once per frame and remembers each new scene and phase.
// A long session plays many runs; the trail keeps the entries of the last
// kRunsKept of them (a run starts where the phase turns to game:game other
// than from a pause) and at most kEntriesKept entries, and starts with "..."
// when older ones were dropped. The number of runs is the summary's runs=.
class PhaseTrail {
 public:
  static constexpr size_t kRunsKept = 3;
  static constexpr size_t kEntriesKept = 48;

  void Observe(const World& world);
  // e.g. "boot>preload>splash>agreement>game:title>game:car>game:game"
  const std::string& trail() const { return trail_; }

 private:
  void Add(std::string entry);
  void Rebuild();

  std::string last_;
  std::vector<std::string> entries_;
  std::vector<size_t> runStarts_;  // indices into entries_
  bool dropped_ = false;
  std::string trail_;
};

// Watches the stage's tile grid once per frame and counts the distinct tiles
// the car has entered on the stage laid last (a new stage starts a new count).
class TileCount {
 public:
  void Observe(const World& world);
  int tiles() const { return static_cast<int>(cells_.size()); }

 private:
  uint64_t pooler_ = 0;  // the serial of the stage pooler counted
  std::set<std::pair<int, int>> cells_;
};

// Watches the runs of a session once per frame: each game scene holds one run,
// and a restart brings a new game manager. Counts the runs that ended and keeps
// the longest run time and the powerups, wrecks and warp zones (entered, won)
// of every run, the one in progress included.
class SessionTally {
 public:
  void Observe(const World& world);
  // "runs=N best=T items_total=N wrecks_total=N warps=N warp_wins=N"
  std::string Fields() const;

 private:
  struct Run {
    float time = 0.f;
    int items = 0, wrecks = 0;
    int warps = 0, warpWins = 0;
    bool over = false;
  };
  void Close(const Run& run);
  uint64_t manager_ = 0;  // the serial of the game manager of the current run
  Run current_;
  int runs_ = 0;
  float best_ = 0.f;
  int items_ = 0, wrecks_ = 0;
  int warps_ = 0, warpWins_ = 0;
};

// The state of the run in progress (or the one just ended): phase, clock,
// distance, wrecks, coins collected, powerups picked and fired, game over.
std::string RunSummaryFields(const World& world);

}  // namespace game
}  // namespace pursuit
