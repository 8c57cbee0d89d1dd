/*
 * Plays the whole headless world for a set stretch of frame time and condenses what happened into
 * a SoakReport, from which the goal checks and the markdown row are worked out afterwards. RunSoak
 * owns the loop: the noisy driver fills the input, the world steps, the observers look, and then
 * the current game manager's run state is compared with locals such as manager and runOpen to find
 * where runs start and end. Objects and pools are counted at those moments. The pool census reads
 * the current world's managers, so it has to be taken while that world lives.
 */
#include "soak_session.h"

#include <fmt/format.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "app/engine_systems.h"
#include "app/headless_runner.h"
#include "app/ui_feed.h"
#include "effects/fire_manager.h"
#include "effects/portal_spawner.h"
#include "effects/warp_zone_portal.h"
#include "enemies/spawn_swat.h"
#include "enemies/spawner_cs.h"
#include "engine/core/log.h"
#include "engine/core/routine_frames.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/store/prefs.h"
#include "game/autopilot.h"
#include "game/bonus_item.h"
#include "game/developer_powerup.h"
#include "game/game_manager.h"
#include "game/run_summary.h"
#include "game/steering_noise.h"
#include "headless_game.h"
#include "progress/pref_keys.h"
#include "progress/zq_data.h"
#include "temp_dir.h"
#include "vehicles/my_collision.h"
#include "vehicles/skid_pooler.h"
#include "world/medkit_spawner.h"
#include "world/pool_manager.h"
#include "world/stage_pooler.h"

namespace pursuit::testing {
namespace {

namespace fs = std::filesystem;

// A car this far under the ground has fallen through it (a jump or a ramp never
// takes it below 0).
constexpr float kBelowGround = -3.f;

// Platform lines that report how things went rather than a fault.
constexpr std::string_view kInformation[] = {"Last rank for level"};

// Counts the references that still lead to an object. Set against the list's length, this shows
// copies that are gone although their slot in the pool remains.
size_t Alive(const std::vector<ObjectRef>& refs) {
  return static_cast<size_t>(
      std::count_if(refs.begin(), refs.end(), [](const ObjectRef& r) { return r.get(); }));
}

// Adds to the entry rather than setting it, so several lists may share a name. An empty list still
// creates an entry, of size 0, which Compare passes over.
void Count(PoolCensus& census, const std::string& name, const std::vector<ObjectRef>& refs) {
  PoolState& s = census[name];
  s.size += refs.size();
  s.alive += Alive(refs);
}

// Scene pools of one kind, added up over every instance in the world.
template <typename T, typename Pick>
void CountEach(PoolCensus& census, const World& world, const std::string& name, Pick pick) {
  // Inactive owners are included, so a spawner that is merely switched off doesn't make its pool
  // look smaller. Two owners with 5 and 7 copies add up to one entry of 12.
  for (const T* owner : world.FindObjectsOfType<T>(/*includeInactive=*/true)) {
    Count(census, name, pick(*owner));
  }
}

// Writes alive before size, so "12/12 -> 11/12" means one copy of twelve is gone. A null state
// reads "none".
std::string Describe(const std::string& name, const PoolState* before, const PoolState* now) {
  auto text = [](const PoolState* s) {
    return s ? fmt::format("{}/{}", s->alive, s->size) : std::string("none");
  };
  return fmt::format("{}: {} -> {}", name, text(before), text(now));
}

// Checks `now` against the pools' first sizes: a pool is made once, so once it
// has copies it keeps exactly that many, all of them existing. A pool not made
// yet (a spawner that has not started) is left out; the first size seen of
// each pool is kept in `reference`. Each change is said once.
void Compare(PoolCensus& reference, const PoolCensus& now, std::set<std::string>& seen,
             std::vector<std::string>& changes) {
  for (const auto& [name, state] : now) {
    if (state.size == 0) continue;
    // The reference is stored as fully alive whatever was found: a pool first seen at 11/12 is
    // kept as 12/12 and reported at once. Later calls leave the stored value alone, so every
    // census is measured against the first size and not against the previous one.
    const auto [it, first] = reference.emplace(name, PoolState{state.size, state.size});
    if (!first && state == it->second) continue;
    if (first && state.alive == state.size) continue;
    std::string line = Describe(name, &it->second, &state);
    // A pool that stays at 11/12 gives the same line at every check and is reported once; a
    // further drop to 10/12 gives a new line.
    if (seen.insert(line).second) changes.push_back(std::move(line));
  }
}

// "name +N" for every name more numerous in `now`, the most grown first.
std::vector<std::string> Grown(const std::map<std::string, size_t>& before,
                               const std::map<std::string, size_t>& now) {
  // From {a:2, b:5} to {a:3, b:9, c:1} the result is "b +4", "a +1", "c +1": a missing name counts
  // as 0 and ties go by name. Testing n > was first keeps the unsigned subtraction from wrapping.
  // Names that shrank are left out; calling with the maps swapped lists those.
  std::vector<std::pair<long, std::string>> grown;
  for (const auto& [name, n] : now) {
    const auto it = before.find(name);
    const size_t was = it == before.end() ? 0 : it->second;
    if (n > was) grown.push_back({static_cast<long>(n - was), name});
  }
  std::sort(grown.begin(), grown.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first > b.first : a.second < b.second;
  });
  std::vector<std::string> out;
  for (const auto& [n, name] : grown) out.push_back(fmt::format("{} +{}", name, n));
  return out;
}

// The car goes into a portal once one has been open for `after` frames: the
// portal's trigger is told the car's collider entered it.
void TakeOpenPortal(const World& world, const GameManager& gm, long& openFrames, double after) {
  WarpZonePortal* open = nullptr;
  for (WarpZonePortal* p : world.FindObjectsOfType<WarpZonePortal>()) {
    // With several portals open, the last one found is taken.
    if (p->isActiveAndEnabled()) open = p;
  }
  // The wait has to be unbroken: a frame with no open portal starts the count again.
  if (!open) {
    openFrames = 0;
    return;
  }
  if (static_cast<double>(++openFrames) < after) return;
  GameObject* car = gm.player.get();
  Collider* body = car ? car->GetComponent<Collider>() : nullptr;
  // Without a car or collider the count is kept, so the next call tries again at once.
  if (!body) return;
  // Reset before entering, so a portal that stays open isn't triggered again on the very next
  // frame.
  openFrames = 0;
  open->OnTriggerEnter(*body);
}

}  // namespace

// Walks from the object up through its parents, so the pooler's own object and everything beneath
// it count as tiles. Without a current pooler nothing does.
bool InStageTiles(const GameObject& go) {
  const StagePooler* pooler = StagePooler::current();
  if (!pooler) return false;
  for (const GameObject* o = &go; o; o = o->parent()) {
    if (o == &pooler->gameObject()) return true;
  }
  return false;
}

// Templates get a key of their own, so a growing number of live copies isn't mixed up with the
// template they share a name with.
std::map<std::string, size_t> CountObjectsByName(const World& world) {
  std::map<std::string, size_t> counts;
  world.ForEachObject([&](const GameObject& go) {
    if (InStageTiles(go)) return;
    ++counts[go.isTemplate() ? go.name + " (template)" : go.name];
  });
  return counts;
}

size_t CountStageTileObjects(const World& world) {
  size_t n = 0;
  world.ForEachObject([&](const GameObject& go) { n += InStageTiles(go) ? 1 : 0; });
  return n;
}

// Managers that don't exist are simply left out, and without a current world the census is empty.
// The names are the keys Compare matches on from one census to the next, so they must stay the
// same throughout a session; the "effect " prefix keeps the pool manager's names apart from the
// fixed ones.
PoolCensus TakePoolCensus() {
  PoolCensus census;
  World* world = World::current();
  if (!world) return census;
  if (const PoolManager* pools = PoolManager::Instance()) {
    for (const auto& [name, pool] : pools->poolerit)
      Count(census, "effect " + name, pool.pooledObj);
  }
  if (const FireManager* fire = FireManager::Instance()) {
    Count(census, "fire", fire->pooledFire.pooledObj);
    Count(census, "fire projectile", fire->pooledProjectile.pooledObj);
  }
  if (const SkidPooler* skids = SkidPooler::current()) {
    Count(census, "skid mark", skids->pooledSkidmark);
    Count(census, "oil splash", skids->pooledOil);
  }
  if (const GameManager* gm = GameManager::Instance()) Count(census, "coin", gm->pooledItems);
  // The pickers return a reference, so the lists are read in place and not copied.
  CountEach<SpawnerCS>(
      census, *world, "pursuer", [](const SpawnerCS& s) -> const auto& { return s.mediumCops; });
  CountEach<SpawnSwat>(
      census, *world, "special unit", [](const SpawnSwat& s) -> const auto& { return s.swatList; });
  CountEach<MedkitSpawner>(
      census, *world, "medkit", [](const MedkitSpawner& s) -> const auto& { return s.medkits; });
  CountEach<PortalSpawner>(
      census, *world, "warp portal",
      [](const PortalSpawner& s) -> const auto& { return s.pooledObj; });
  return census;
}

// The second number in statm is the resident size in pages. With 4096-byte pages, 2500 pages
// become 2500 * 4 = 10000 KiB. A file that can't be opened or parsed gives 0.
long ResidentKb() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Linux reports ru_maxrss in KiB already, so it needs no conversion. It covers the whole life of
// the process, including whatever ran before the soak.
long PeakResidentKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

bool SoakReport::RssFlat() const {
  if (rssAtWarmupKb <= 0) return true;  // too short to judge
  // A warm-up size of 200000 KiB with a tolerance of 0.05 allows up to 210000 KiB. Shrinking is
  // always accepted.
  const double limit = static_cast<double>(rssAtWarmupKb) * (1.0 + options.rssTolerance);
  return static_cast<double>(rssMaxAfterWarmupKb) <= limit &&
         static_cast<double>(rssFinalKb) <= limit;
}

// Asks for exact equality with the first run, so a start with fewer objects fails as well. A
// single run passes by itself, while no run at all fails.
bool SoakReport::ObjectsBack() const {
  if (runs.empty()) return false;
  return std::all_of(runs.begin(), runs.end(), [this](const SoakRun& r) {
    return r.objectsAtStart == runs.front().objectsAtStart;
  });
}

bool SoakReport::PoolsKept() const { return poolChanges.empty(); }

// An empty result means that every goal was met, which is how SoakTableRow decides its last
// column. A new goal therefore belongs here to count.
std::vector<std::string> SoakReport::Misses() const {
  std::vector<std::string> misses;
  if (quit) misses.push_back("the world asked to quit");
  if (runsEnded < 1) misses.push_back("no run ended");
  for (const std::string& e : errors) misses.push_back("platform log: " + e);
  if (!RssFlat()) {
    misses.push_back(fmt::format("resident memory grew from {} KiB at {:.0f} s to {} KiB (most {})",
                                 rssAtWarmupKb, options.warmup, rssFinalKb, rssMaxAfterWarmupKb));
  }
  // When no run started, the loop adds nothing, but "no run ended" has already been reported
  // above.
  if (!ObjectsBack()) {
    for (size_t i = 1; i < runs.size(); ++i) {
      if (runs[i].objectsAtStart == runs.front().objectsAtStart) continue;
      std::string grown;
      // The names compare the last start with the first, not run i with the first, so the list can
      // be empty when only a run in between differed. It is cut at 40 names to keep the line
      // readable.
      for (size_t g = 0; g < objectsGrown.size() && g < 40; ++g) {
        grown += (g ? ", " : "; more at the last start than at the first: ") + objectsGrown[g];
      }
      misses.push_back(fmt::format("run {} started with {} objects, the first with {}{}", i + 1,
                                   runs[i].objectsAtStart, runs.front().objectsAtStart, grown));
      // Only the first run that differs is reported.
      break;
    }
  }
  for (const std::string& c : poolChanges) misses.push_back("pool changed: " + c);
  if (runsBelowGround > 0) {
    misses.push_back(fmt::format("the car fell under the stage in {} runs, first at {:.0f} s",
                                 runsBelowGround, firstBelowGroundAt));
  }
  return misses;
}

SoakReport RunSoak(const SoakOptions& options) {
  SoakReport report;
  report.options = options;
  fs::path dataDir = options.dataDir;
  const bool ownDir = dataDir.empty();
  if (ownDir) dataDir = MakeTempDir("pursuit-soak-");

  std::set<std::string> errorsSeen;
  // The sink holds references to report and errorsSeen, so it must be taken off before this
  // function returns. Repeated lines are kept once, and a line containing one of the kInformation
  // texts anywhere is dropped.
  log::SetSink([&](std::string_view channel, std::string_view line) {
    if (channel != "platform") return;
    for (std::string_view info : kInformation) {
      if (line.find(info) != std::string_view::npos) return;
    }
    if (errorsSeen.insert(std::string(line)).second) report.errors.emplace_back(line);
  });

  // The world lives in the block below, so its teardown counts towards the wall time and anything
  // it logs still reaches the sink.
  const auto wallStart = std::chrono::steady_clock::now();
  {
    app::RunOptions run;
    run.headless = true;
    run.seed = options.seed;
    run.stage = options.stage;
    run.car = options.car;
    run.step = options.step;
    run.dataDir = dataDir.string();
    run.powerup = options.firstPowerup;  // every game over moves it on
    run.portalsFrom = options.portalsFrom;
    World world(options.seed);
    const app::EngineSystems systems = app::AddEngineSystems(world, run, {});
    app::SyncUiScreen(*systems.screen, *systems.ui);
    if (app::LoadFirstScene(world, run)) {
      Autopilot pilot;
      SteeringNoise noise(options.noiseSeed);
      DeveloperPowerup* powerup = world.system<DeveloperPowerup>();
      PoolCensus reference;
      std::map<std::string, size_t> firstNames, lastNames;
      std::set<std::string> changesSeen;
      game::PhaseTrail trail;
      game::TileCount tiles;
      game::SessionTally tally;
      long portalOpenFrames = 0;
      uint64_t manager = 0;
      bool runOpen = false, warmedUp = false, inWarpZone = false, belowGround = false;
      // Rounding absorbs the inexact quotient: 3600 s at 1/60 s gives 216000 frames, and a minute
      // 3600.
      const long frames = std::lround(options.seconds / options.step);
      const long minute = std::lround(60.0 / options.step);
      for (long f = 0; f < frames && !world.quitRequested(); ++f) {
        InputSnapshot snapshot;
        snapshot.deltaTime = options.step;
        DriveWithNoise(pilot, noise, world, snapshot);
        app::PlayHeadlessFrame(world, systems, snapshot);
        trail.Observe(world);
        tiles.Observe(world);
        tally.Observe(world);
        report.frames = f + 1;

        if (GameManager* gm = GameManager::Instance()) {
          // Each game manager holds one run: a restart reloads the scene with a new one.
          const RunState& state = gm->run();
          // Counts the change from outside to inside, so a stay of many frames is one entry.
          if (state.inWarpZone && !inWarpZone) ++report.warpZoneEntries;
          inWarpZone = state.inWarpZone;
          // The serial tells a new run from the one already recorded, even while the old one sits
          // in its game over. The initial 0 in manager must not be a real serial, or that
          // manager's run would be skipped.
          if (gm->serial() != manager && state.gameStarted && !state.gameOver) {
            manager = gm->serial();
            runOpen = true;
            belowGround = false;
            SoakRun r;
            r.powerup = powerup ? powerup->index : -1;
            r.startedAt = static_cast<double>(f + 1) * options.step;
            r.tileObjectsAtStart = CountStageTileObjects(world);
            // The world's count includes the tiles, so they are subtracted here; both counts are
            // taken in the same frame.
            r.objectsAtStart = world.objectCount() - r.tileObjectsAtStart;
            report.runs.push_back(r);
            Compare(reference, TakePoolCensus(), changesSeen, report.poolChanges);
            lastNames = CountObjectsByName(world);
            // With this variable set, each run after the first prints how its names differ from
            // the first run's. The second loop swaps the maps, so " -x +2" means two fewer of x.
            if (std::getenv("PURSUIT_SOAK_DIFF") && !firstNames.empty()) {
              std::string d;
              for (const std::string& g : Grown(firstNames, lastNames)) d += " " + g;
              for (const std::string& g : Grown(lastNames, firstNames)) d += " -" + g;
              std::fprintf(stderr, "run %zu:%s\n", report.runs.size(), d.c_str());
            }
            if (report.runs.size() == 1) firstNames = lastNames;
          }
          // Clearing runOpen makes this happen once per run and keeps the later steps off a
          // finished one. The totals are added here for ended runs and after the loop for an
          // unfinished one, so no run is added twice.
          if (runOpen && state.gameOver) {
            runOpen = false;
            SoakRun& r = report.runs.back();
            r.objectsAtGameOver = world.objectCount();
            r.runTime = state.myTime;
            r.wrecks = state.carCrashes;
            r.fired = state.itemsFired;
            ++report.runsEnded;
            report.wrecks += r.wrecks;
            report.fired += r.fired;
            Compare(reference, TakePoolCensus(), changesSeen, report.poolChanges);
            // Takes effect at the next start, where the index is read into the new SoakRun; the
            // last item is followed by 0.
            if (powerup) powerup->index = (powerup->index + 1) % kItemCount;
          }
          // Looked at on every frame of the game over and not just its first, so a key written a
          // little later is cleared too.
          if (state.gameOver && Prefs::HasKey(pref::kUnlockedSomething)) {
            Prefs::DeleteKey(pref::kUnlockedSomething);
            Prefs::DeleteKey(pref::kUnlockedStage);
          }
          if (runOpen && state.myTime < options.wholeFor) KeepPlayerCarWhole();
          // Not inside a warp zone: the car is out of the chase there, and no wreck ends a run.
          if (runOpen && options.longestRun > 0.0 && state.myTime >= options.longestRun &&
              !gm->isHalted()) {
            GameObject* car = gm->player.get();
            MyCollision* damage = car ? car->GetComponent<MyCollision>() : nullptr;
            // A car that is already done is left alone, so it isn't killed again or counted in
            // runsCut while the game over is still to come.
            if (damage && !damage->isDone) {
              damage->Kill();
              ++report.runsCut;
            }
          }
          if (runOpen && !gm->isHalted() && !belowGround) {
            const GameObject* car = gm->player.get();
            if (car && car->activeInHierarchy() && car->transform.position().y < kBelowGround) {
              belowGround = true;
              // The old value is compared, so the time is stored for the session's first fall
              // only; belowGround limits the count to one per run.
              if (report.runsBelowGround++ == 0) {
                report.firstBelowGroundAt = static_cast<double>(f + 1) * options.step;
              }
            }
          }
          if (runOpen && options.takePortals && !state.gameOver && !gm->isHalted()) {
            // Turns seconds into frames: 1.0 s at the default step is 60.
            TakeOpenPortal(world, *gm, portalOpenFrames, options.portalAfter / options.step);
          }
          // The variable's value is the interval in frames, so 60 prints one line per second at
          // the default step. In the output -1 stands for a missing car or damage component.
          if (runOpen && std::getenv("PURSUIT_SOAK_TRACE") &&
              (f % std::atol(std::getenv("PURSUIT_SOAK_TRACE"))) == 0) {
            const GameObject* car = gm->player.get();
            const MyCollision* d = car ? car->GetComponent<MyCollision>() : nullptr;
            const Vec3 p = car ? car->transform.position() : Vec3{0.f};
            std::fprintf(stderr,
                         "t=%.2f run=%.2f car=(%.1f,%.1f,%.1f) active=%d layer=%d hp=%d god=%d "
                         "done=%d halted=%d warp=%d item=%d picked=%d last=%d tm=%d enemies=%zu\n",
                         static_cast<double>(f) * options.step, state.myTime, p.x, p.y, p.z,
                         car ? car->activeInHierarchy() : -1, car ? car->layer() : -1,
                         d ? d->hitpoints : -1, d ? d->godmode : -1, d ? d->isDone : -1,
                         gm->isHalted(), state.inWarpZone, state.itemActive, state.itemPicked,
                         state.currentActiveItem, static_cast<int>(state.timeMode),
                         gm->activeEnemies.size());
          }
          if (runOpen) {
            // The run so far, for a run still going when the session ends.
            SoakRun& r = report.runs.back();
            r.runTime = state.myTime;
            r.wrecks = state.carCrashes;
            r.fired = state.itemsFired;
          }
        }

        const double now = static_cast<double>(f + 1) * options.step;
        // The baseline is taken once, on the first frame at or past the warm-up, and the
        // per-minute samples follow from there. A session that ends sooner leaves it at 0, which
        // RssFlat accepts.
        if (!warmedUp && now >= options.warmup) {
          warmedUp = true;
          report.rssAtWarmupKb = ResidentKb();
          report.routineFramesAtWarmup = detail::RoutineFramesGrown();
        } else if (warmedUp && (f + 1) % minute == 0) {
          report.rssMaxAfterWarmupKb = std::max(report.rssMaxAfterWarmupKb, ResidentKb());
        }
      }
      // A run still going at the end adds what it did so far.
      if (runOpen) {
        report.wrecks += report.runs.back().wrecks;
        report.fired += report.runs.back().fired;
      }
      // firstNames stays at the first start while lastNames is replaced at each one, so a session
      // of a single run yields an empty list.
      report.objectsGrown = Grown(firstNames, lastNames);
      report.swerves = noise.swerves();
      report.summary = app::HeadlessSummaryLine(world, trail, tiles, tally);
      report.quit = world.quitRequested();
    } else {
      report.errors.push_back("the first scene could not be loaded");
    }
    // Measured while the world still exists, so memory freed by its teardown can't hide growth.
    report.rssFinalKb = ResidentKb();
    report.rssMaxAfterWarmupKb = std::max(report.rssMaxAfterWarmupKb, report.rssFinalKb);
    report.routineFramesAtEnd = detail::RoutineFramesGrown();
  }
  // Taking the maximum keeps the reported peak from falling below the report's own later samples.
  report.rssPeakKb = std::max({PeakResidentKb(), report.rssMaxAfterWarmupKb, report.rssFinalKb});
  report.wallSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  log::SetSink(nullptr);
  // A folder given by the caller is left in place. The error code overload keeps a failed removal
  // from throwing away the finished report.
  if (ownDir) {
    std::error_code ignored;
    fs::remove_all(dataDir, ignored);
  }
  return report;
}

// The fifteen columns have to keep the order of the format string in SoakTableRow.
std::string SoakTableHeader() {
  return "| stage | runs | wrecks | powerups fired | warp zones | RSS MB at 10 min / end / peak | "
         "RSS flat | "
         "objects at run start, tiles apart (first; every run) | tile objects at run start | "
         "objects at game over | back | pools | routine frames grown (10 min / end) | errors | "
         "goals |\n"
         "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
}

std::string SoakTableRow(const SoakReport& r) {
  const auto mb = [](long kb) { return static_cast<double>(kb) / 1024.0; };
  // Starts with lo above any real count, so an untouched range is recognised and prints a dash.
  // Adding 410, 412 and 410 prints "410–412"; equal values print a single number.
  struct Range {
    size_t lo = SIZE_MAX, hi = 0;
    void Add(size_t v) { lo = std::min(lo, v), hi = std::max(hi, v); }
    std::string Text() const {
      if (lo == SIZE_MAX) return "–";
      return lo == hi ? fmt::format("{}", lo) : fmt::format("{}–{}", lo, hi);
    }
  } start, tiles, over;
  for (const SoakRun& run : r.runs) {
    start.Add(run.objectsAtStart);
    tiles.Add(run.tileObjectsAtStart);
    // Zero marks a run still going at the end and would otherwise pull the lower bound down to 0.
    if (run.objectsAtGameOver != 0) over.Add(run.objectsAtGameOver);
  }
  // Clamped because it indexes mapNames; a stage outside the table is shown as the nearest valid
  // one.
  const int stage = std::clamp(r.options.stage, 0, ZQData::kStageCount - 1);
  const bool met = r.Misses().empty();
  return fmt::format(
      "| {} {} | {} | {} | {} | {} | {:.0f} / {:.0f} / {:.0f} | {} | {}; {} | {} | {} | {} | {} | "
      "{} / {} | {} | {} |\n",
      stage, ZQData::mapNames[static_cast<size_t>(stage)], r.runsEnded, r.wrecks, r.fired,
      r.warpZoneEntries, mb(r.rssAtWarmupKb), mb(r.rssFinalKb), mb(r.rssPeakKb),
      r.RssFlat() ? "met" : "**not met**", r.runs.empty() ? 0 : r.runs.front().objectsAtStart,
      start.Text(), tiles.Text(), over.Text(), r.ObjectsBack() ? "met" : "**not met**",
      r.PoolsKept() ? "none grown" : "**changed**", r.routineFramesAtWarmup, r.routineFramesAtEnd,
      r.errors.size(), met ? "met" : "**not met**");
}

}  // namespace pursuit::testing
