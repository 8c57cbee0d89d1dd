#pragma once
// A soak: the whole program's world (the engine systems the headless program
// adds, its save file and preferences in a folder of their own) played for a
// long stretch on one stage by the built-in driver with random swerves, every
// run starting with the next powerup of the table carried (0, 1, ... 27, 0,
// ...), runs ending in a game over and restarting as a player's do. It watches
// what a long session must keep level: the process's resident memory, the
// objects alive when each run starts, the object pools, the routine frames,
// and the platform log.
//
// Unlock showcases are skipped (their keys are cleared at each game over): an
// unlocked stage would take the next run to another stage, an unlocked car
// another car, and the soak keeps one stage and one car.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace pursuit {
class World;
}

namespace pursuit::testing {

struct SoakOptions {
  int stage = 0;
  int car = 0;
  uint64_t seed = 1;
  // Length in frame time (frames of `step`), whatever the game's time scale.
  double seconds = 3600.0;
  double step = 1.0 / 60.0;
  uint64_t noiseSeed = 1;
  int firstPowerup = 0;  // carried by the first run; each game over moves on to the next
  // A run still going after this much run time has its car wrecked, so a short
  // soak sees many runs end and restart; 0 leaves every run to the driver.
  double longestRun = 0.0;
  // For this much of each run's time the car cannot be wrecked (its hit points
  // are topped up), so a short session reaches the portals.
  double wholeFor = 0.0;
  // Warp portals open from this many seconds into every run (--portals-from);
  // below 0 from the stage's own start (20 s).
  int portalsFrom = -1;
  // The driver heads for open warp portals itself; with this a portal that has
  // been open for `portalAfter` seconds of frame time takes the car in anyway,
  // through the portal's own trigger, so a short session surely plays a zone.
  bool takePortals = false;
  double portalAfter = 1.0;
  std::string dataDir;  // empty: a fresh temporary folder, removed at the end
  // Resident memory is to stay within `rssTolerance` of its size at `warmup`.
  double warmup = 600.0;
  double rssTolerance = 0.05;
};

// How many copies a pool holds and how many of them still exist.
struct PoolState {
  size_t size = 0, alive = 0;
  bool operator==(const PoolState&) const = default;
};
using PoolCensus = std::map<std::string, PoolState>;

struct SoakRun {
  int powerup = -1;        // carried at its start
  double startedAt = 0.0;  // session time
  // The world's objects when the run started, the stage's tiles left out: the
  // stage lays a fresh set of tiles of kinds drawn at random for every run,
  // each kind with its own pieces, so those are counted apart.
  size_t objectsAtStart = 0;
  size_t tileObjectsAtStart = 0;
  size_t objectsAtGameOver = 0;  // every object at its game over (0: still running at the end)
  float runTime = 0.f;
  int wrecks = 0, fired = 0;
};

struct SoakReport {
  SoakOptions options;
  long frames = 0;
  double wallSeconds = 0.0;
  std::vector<SoakRun> runs;  // every run started, the last one perhaps unfinished
  int runsEnded = 0, wrecks = 0, fired = 0, swerves = 0;
  int warpZoneEntries = 0;  // times the car went through a portal into a warp zone
  int runsCut = 0;          // runs ended at longestRun
  // Runs in which the car was found deep under the stage (out of the chase,
  // a run that never ends), and the first such moment's session time.
  int runsBelowGround = 0;
  double firstBelowGroundAt = 0.0;
  // The headless program's summary line at the end (checksum included).
  std::string summary;
  // Resident memory in KiB: now (sampled every game minute), at the warm-up,
  // the most after it, at the end, and the process's peak.
  long rssAtWarmupKb = 0, rssMaxAfterWarmupKb = 0, rssFinalKb = 0, rssPeakKb = 0;
  // Pool sizes that differ from the first run's start: "name: 12/12 -> 11/12".
  std::vector<std::string> poolChanges;
  // Routine frames the free lists took from the heap by the warm-up and at the end.
  uint64_t routineFramesAtWarmup = 0, routineFramesAtEnd = 0;
  // Object names more numerous at the last run's start than at the first's:
  // "name +N", the most grown first (what a miss of ObjectsBack is made of).
  std::vector<std::string> objectsGrown;
  std::vector<std::string> errors;  // platform log lines that report a fault
  bool quit = false;                // the world asked to quit

  // The goals; each miss is one line saying what holds it back.
  bool RssFlat() const;
  bool ObjectsBack() const;
  bool PoolsKept() const;
  std::vector<std::string> Misses() const;
};

SoakReport RunSoak(const SoakOptions& options);

// How many objects of each name the world holds outside the stage's tiles,
// templates as "name (template)"; and how many make up the stage's tiles.
std::map<std::string, size_t> CountObjectsByName(const World& world);
size_t CountStageTileObjects(const World& world);

// Every pool of the running world by name (scene pools of one kind added up).
PoolCensus TakePoolCensus();

// The resident size of this process in KiB, and its peak.
long ResidentKb();
long PeakResidentKb();

// A markdown table of reports, one row per stage; the goals marked met or not.
std::string SoakTableHeader();
std::string SoakTableRow(const SoakReport& report);

}  // namespace pursuit::testing
