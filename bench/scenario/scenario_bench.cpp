// The whole game headless: the quick start into a stage with car 0, the real
// game scene with its tiles, pursuers and spawners, and the built-in driver at
// the wheel. Frames are 1/60 s of game time.
//
//   Chase40          stage 0 for 60 s with 40 pursuers kept on the stage and a
//                    car that cannot be wrecked; the physics load of a hard run.
//   StageMinute/N    one minute on stage N with its own spawners, the driver
//                    roaming the roads and a car that cannot be wrecked: tiles
//                    entered and what a tile swap costs.
//   StageZeroMinute  stage 0 as a player meets it: wrecks, game over, restarts.
//   PowerupChase     Chase40's stage with 20 pursuers, and a powerup handed to the
//                    car whenever it carries none, so the driver fires one after
//                    another through the table (effects, weapons, wear-offs).
//   Chase40Drawn     Chase40 drawn: the same chase with the GL renderer into a
//                    1280x720 window, each frame finished (glFinish) and shown,
//                    the interface on top; run under xvfb-run, skipped without a
//                    GL 3.3 context. Its frame times are whole drawn frames.
//                    /2 at high quality (the game's default: shadow blobs,
//                    vignette and bloom), /1 medium (no bloom), /0 low (neither).
//   WholeGame/N      everything at once on stage N: 20 pursuers kept on the stage,
//                    powerups handed over as in PowerupChase, the driver roaming
//                    the roads into the tiles' set pieces, and the first warp
//                    portal that opens entered (the driver does not aim for
//                    portals, so the bench enters it the way the portal's trigger
//                    does, through the game manager).
//
// Reported (the "steady" window is a run's frames after its first 10 s; frames of
// game over and reloads are left out):
//   physics_us_step      the physics system's step, per step, in the window
//   logic_us_frame       everything else of a frame (components, timers, UI, audio)
//   game_us_step         whole frames per physics step (a frame is 5/6 of a step)
//   layer_ratio          physics step / Bullet's own step inside it (our layer's cost)
//   bullet_us_step       bare Bullet stepping a fresh copy of the same bodies, per step
//   bullet_ratio         physics_us_step / bullet_us_step
//   game_ratio           game_us_step / bullet_us_step
//   realtime_x           game seconds per wall second in the window
//   frame_p50/p95/p99    whole-frame times in microseconds, in the window
//   allocs_frame         heap allocations per frame that made no scene object
//   allocs_frame_max     the most in one such frame
//   objects_made         objects copied in the window (spawns, wrecks, effects)
//   tiles, tile_swaps    distinct tiles entered; frames that placed or took tiles
//   swap_frame_us        mean time of those frames (plain_frame_us: of the others)
//   peak_rss_mb          the process's peak resident size at the end
//   awake_bodies         moving (awake, simulated) bodies, mean of one sample a second
//   manifolds            Bullet's contact manifolds (touching pairs), the same way
//   draw_calls           draws per frame, mean in the window (Chase40Drawn; its max
//                        in draw_calls_max)
//   powerups_fired       powerups used up (PowerupChase, WholeGame)
//   setpieces, setpiece_kinds  set pieces active at once (most), and how many kinds
//                        were seen active in the window (WholeGame)
//   warp_entries, warp_s warp zones entered, and game seconds spent inside (WholeGame)
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <epoxy/gl.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "../render/gl_window.h"
#include "allocation_counter.h"
#include "bullet_mirror.h"
#include "content/pursuers/pursuer_templates.h"
#include "effects/warp_zone_portal.h"
#include "engine/physics/body.h"
#include "engine/render/gl/gl_backend.h"
#include "engine/store/prefs.h"
#include "headless_game.h"
#include "setpieces/checkpoint_lights.h"
#include "setpieces/disco_floor.h"
#include "setpieces/ghost_graves.h"
#include "setpieces/heilunta.h"
#include "setpieces/icicle_drop.h"
#include "setpieces/lightning.h"
#include "setpieces/missile_silo.h"
#include "setpieces/rock_king.h"
#include "setpieces/rocket_house.h"
#include "setpieces/spear_trap.h"
#include "setpieces/tornado.h"
#include "setpieces/turbo_arrow.h"
#include "setpieces/wake_up_rumbler.h"
#include "setpieces/weather.h"
#include "setpieces/zarvocalypse.h"
#include "progress/pref_keys.h"
#include "world/stage_pooler.h"

namespace pursuit {
namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrame = testing::kGameFrame;
constexpr double kSteadyAfter = 10.0;  // seconds of a run before the window opens

// The physics system with a stopwatch around its step.
class TimedPhysics : public PhysicsWorld {
 public:
  void OnFixedStep() override {
    const auto t0 = Clock::now();
    PhysicsWorld::OnFixedStep();
    spent += Clock::now() - t0;
    ++steps;
  }
  Clock::duration spent{};
  long steps = 0;
};

double Micro(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  const size_t i = static_cast<size_t>(std::lround(p * static_cast<double>(v.size() - 1)));
  return v[i];
}

struct Scenario {
  int stage = 0;
  bool unbroken = true;   // the car's hit points are topped up every frame
  int keepPursuers = 0;   // pursuers added around the car until this many are active
  bool wander = false;    // the driver roams the roads instead of circling home
  bool powerups = false;  // a powerup is handed over whenever none is carried
  bool warp = false;      // the first warp portal to open is entered
  double seconds = 60.0;
  bool drawn = false;  // drawn by the GL renderer into the bench's window
  int quality = 2;     // its quality level: 2 high (the default), 1 medium, 0 low
};

// The engine systems of the application without a window, and the quick start.
struct GameRig {
  World world{1};
  Input* input = nullptr;
  TimedPhysics* physics = nullptr;

  RenderSystem* render = nullptr;

  GameRig(int stage, std::unique_ptr<RenderBackend> backend) {
    if (!backend) {
      input = &testing::AddHeadlessServices<TimedPhysics>(world);
    } else {
      // As the window has them: the interface before the renderer, its draw list
      // drawn over the scene, audio last.
      testing::HeadlessParts parts;
      parts.renderer = parts.audio = false;
      input = &testing::AddHeadlessServices<TimedPhysics>(world, parts);
      render = &world.AddSystem<RenderSystem>(world, std::move(backend));
      render->SetScreenSize(bench::GlWindow::kWidth, bench::GlWindow::kHeight);
      UiSystem* ui = world.system<UiSystem>();
      render->SetUiProvider([ui] { return &ui->drawList(); });
      world.AddSystem<AudioSystem>(world);
    }
    physics = world.system<TimedPhysics>();
    testing::LoadQuickStart(world, stage);
  }
};

// Adds one pursuer on a ring around the car, out of sight, when fewer than
// `wanted` are active: the spawners alone take minutes to reach that many.
void KeepPursuers(World& world, const GameManager& gm, int wanted, Random& random) {
  if (static_cast<int>(gm.activeEnemies.size()) >= wanted) return;
  const GameObject* car = gm.player.get();
  if (!car) return;
  const auto& kinds = content::PursuerTemplates(world);
  static constexpr content::PursuerKindId kMix[] = {content::kPoliceCar, content::kPoliceCompact,
                                                    content::kPoliceMuscle, content::kPoliceVan};
  const GameObject* kind = kinds[kMix[random.Range(0, 4)]].get();
  if (!kind) return;
  const float angle = random.Range(0.f, 6.2831853f);
  const Vec3 at = car->transform.position() + Vec3{std::sin(angle), 0.f, std::cos(angle)} * 70.f;
  const Vec3 look = car->transform.position() - at;
  world.Instantiate(*kind, {at.x, 0.5f, at.z}, LookRotation(glm::normalize(look)));
}

// The first open warp portal, entered as its trigger enters it: through the game
// manager, the portal closing behind the car. False when none is open.
bool EnterOpenPortal(World& world, GameManager& gm) {
  if (gm.isHalted()) return false;
  for (WarpZonePortal* portal : world.FindObjectsOfType<WarpZonePortal>()) {
    gm.EnterWarpZone(true);
    portal->gameObject().SetActive(false);
    return true;
  }
  return false;
}

// The set pieces active now (pieces standing on the loaded tiles and the stage's
// own), adding the kinds seen to `kinds`.
template <class... Pieces>
int CountPieces(const World& world, std::set<int>& kinds) {
  int total = 0, kind = 0;
  (
      [&] {
        const int n = static_cast<int>(world.FindObjectsOfType<Pieces>().size());
        if (n > 0) kinds.insert(kind);
        total += n;
        ++kind;
      }(),
      ...);
  return total;
}

int ActiveSetPieces(const World& world, std::set<int>& kinds) {
  return CountPieces<CheckpointLights, DiscoFloor, GhostGraves, Heilunta, Salama, TriggerIcicleDrop,
                     ThunderTarget, MissileSilo, RockKingTrigger, RocketHouse, SpearTrap, Tornado,
                     TurboArrow, WakeUpRumbler, Snowfall, RandomRain, TriggerZarvocalypse>(world,
                                                                                           kinds);
}

// The tile cell under the car, for counting the distinct tiles entered.
std::pair<int, int> TileCell(const GameManager& gm) {
  const GameObject* car = gm.player.get();
  if (!car) return {0, 0};
  const Vec3 p = car->transform.position();
  return {static_cast<int>(std::floor(p.x / 66.f + 0.5f)),
          static_cast<int>(std::floor(p.z / 66.f + 0.5f))};
}

void Run(benchmark::State& state, const Scenario& sc) {
  for (auto _ : state) {
    std::unique_ptr<RenderBackend> backend;
    bench::GlWindow* gl = nullptr;
    if (sc.drawn) {
      gl = &bench::GlWindow::Get();
      if (gl->context) backend = CreateGlBackend();
      if (!backend) {
        state.SkipWithError("no GL 3.3 context or backend (run under xvfb-run)");
        return;
      }
      backend->Resize(bench::GlWindow::kWidth, bench::GlWindow::kHeight);
    }
    GameRig rig(sc.stage, std::move(backend));
    World& world = rig.world;
    TimedPhysics& physics = *rig.physics;
    Random extraRandom(99);
    Autopilot pilot;
    pilot.wander = sc.wander;
    const long frames = std::lround(sc.seconds / kFrame);

    std::vector<double> windowFrames;
    windowFrames.reserve(static_cast<size_t>(frames));
    Clock::duration windowTime{}, windowPhysics{}, windowBullet{};
    long windowSteps = 0, windowFramesCount = 0, fired = 0;
    double windowGameSeconds = 0.0;
    size_t allocs = 0, allocsMax = 0;
    long quietFrames = 0;
    uint64_t objectsInWindow = 0;
    double swapUs = 0.0, plainUs = 0.0;
    long swaps = 0, plains = 0;
    std::set<std::pair<int, int>> tiles;
    int pursuersMax = 0, gameOvers = 0;
    bool wasOver = false;
    double runStart = -1.0;
    long awakeSum = 0, manifoldSum = 0, bodySamples = 0, drawSum = 0;
    int drawMax = 0;
    long transparentSum = 0, instanceSum = 0, triangleSum = 0;
    int warpEntries = 0, piecesMax = 0;
    long warpFrames = 0;
    std::set<int> pieceKinds;

    for (long i = 0; i < frames; ++i) {
      testing::FeedInput(world, *rig.input, &pilot);

      GameManager* before = GameManager::Instance();
      const bool live = before && before->run().gameStarted && !before->run().gameOver;
      if (!live) {
        runStart = -1.0;
      } else if (runStart < 0.0) {
        runStart = world.time().time();
      }
      const bool steady = live && world.time().time() - runStart >= kSteadyAfter;
      if (live) {
        if (sc.unbroken) testing::KeepPlayerCarWhole();
        if (sc.keepPursuers > 0) KeepPursuers(world, *before, sc.keepPursuers, extraRandom);
        // The next one of the shuffled table, as a crate would hand it over.
        if (sc.powerups && !before->isItemPicked() && !before->isInsideWarpZone())
          before->ItemPicked(before->playerPos());
        if (sc.warp && warpEntries == 0 && i % 30 == 0 && EnterOpenPortal(world, *before))
          ++warpEntries;
        if (before->isInsideWarpZone()) ++warpFrames;
        tiles.insert(TileCell(*before));
      }
      const bool carried = live && before->isItemPicked();
      const StagePooler* pooler = StagePooler::current();
      const size_t tilesBefore = pooler ? pooler->takenGridPoints.size() : 0;
      const Vec2 lastTileBefore = pooler ? pooler->getLatestTileLocation() : Vec2{0.f};
      const uint64_t madeBefore = world.objectsMade();
      const auto physicsBefore = physics.spent;
      const auto bulletBefore = physics.bulletStepTime();
      const long stepsBefore = physics.steps;
      const double gameBefore = world.time().time();

      if (rig.render && rig.render->qualityLevel() != sc.quality)
        rig.render->SetQualityLevel(sc.quality);
      testing::StartCountingAllocations();
      const auto t0 = Clock::now();
      world.Frame(kFrame);
      if (gl) {
        glFinish();
        SDL_GL_SwapWindow(gl->window);
      }
      const auto dt = Clock::now() - t0;
      const size_t frameAllocs = testing::StopCountingAllocations();

      const uint64_t made = world.objectsMade() - madeBefore;
      if (std::getenv("PURSUIT_ALLOC_TRACE")) {
        std::fprintf(stderr, "== frame %ld made %llu allocs %zu\n", i,
                     static_cast<unsigned long long>(steady ? made : 1), frameAllocs);
      }
      const GameManager* after = GameManager::Instance();
      if (carried && after == before && !after->isItemPicked()) ++fired;
      if (steady && after == before && !after->run().gameOver) {
        windowTime += dt;
        windowPhysics += physics.spent - physicsBefore;
        windowBullet += physics.bulletStepTime() - bulletBefore;
        windowSteps += physics.steps - stepsBefore;
        windowGameSeconds += world.time().time() - gameBefore;
        ++windowFramesCount;
        windowFrames.push_back(Micro(dt));
        if (rig.render) {
          const int draws = rig.render->stats().drawCalls;
          drawSum += draws;
          drawMax = std::max(drawMax, draws);
          const RenderStats& rs = rig.render->stats();
          transparentSum += rs.transparentDraws;
          instanceSum += rs.instances;
          triangleSum += rs.triangles;
        }
        objectsInWindow += made;
        if (made == 0) {
          allocs += frameAllocs;
          allocsMax = std::max(allocsMax, frameAllocs);
          ++quietFrames;
        }
        const StagePooler* now = StagePooler::current();
        const bool swapped = now == pooler && now &&
                             (now->takenGridPoints.size() != tilesBefore ||
                              now->getLatestTileLocation() != lastTileBefore);
        (swapped ? swapUs : plainUs) += Micro(dt);
        ++(swapped ? swaps : plains);
        if (windowFramesCount % 60 == 1) {
          const BulletWorld& bt = physics.bullet();
          const btCollisionObjectArray& all = bt.world.getCollisionObjectArray();
          for (int k = 0; k < all.size(); ++k) {
            const btRigidBody* rb = btRigidBody::upcast(all[k]);
            if (rb && !rb->isStaticOrKinematicObject() && rb->isActive()) ++awakeSum;
          }
          manifoldSum += bt.dispatcher.getNumManifolds();
          ++bodySamples;
          if (sc.warp) piecesMax = std::max(piecesMax, ActiveSetPieces(world, pieceKinds));
        }
      }
      if (after) {
        pursuersMax = std::max(pursuersMax, static_cast<int>(after->activeEnemies.size()));
        if (after->run().gameOver && !wasOver) {
          ++gameOvers;
          // A set piece may wreck the car whatever its hit points, and a run that
          // unlocked something ends in the car menu showing it off, where the driver
          // stops; the whole-game case goes straight on into the next run instead,
          // as a player who has seen the unlock does.
          if (sc.warp) {
            Prefs::DeleteKey(pref::kUnlockedSomething);
            Prefs::DeleteKey(pref::kUnlockedStage);
          }
        }
        wasOver = after->run().gameOver;
      }
    }

    // The same bodies, as they stand at the end, stepped by bare Bullet: a
    // second at a time (longer, and the copied cars drive off the tiles laid
    // around the player), from a fresh copy each time.
    double bulletUs = 0.0;
    for (int r = 0; r < 6 && !sc.drawn; ++r)
      bulletUs += testing::TimeMirroredSteps(physics, 50) / 6.0;
    const double steps = static_cast<double>(std::max(1L, windowSteps));
    const double gameUsStep = Micro(windowTime) / steps;
    state.counters["physics_us_step"] = Micro(windowPhysics) / steps;
    state.counters["layer_ratio"] =
        windowBullet.count() > 0 ? Micro(windowPhysics) / Micro(windowBullet) : 0.0;
    state.counters["logic_us_frame"] = (Micro(windowTime) - Micro(windowPhysics)) /
                                       static_cast<double>(std::max(1L, windowFramesCount));
    state.counters["game_us_step"] = gameUsStep;
    state.counters["bullet_us_step"] = bulletUs;
    state.counters["bullet_ratio"] = bulletUs > 0.0 ? Micro(windowPhysics) / steps / bulletUs : 0.0;
    state.counters["game_ratio"] = bulletUs > 0.0 ? gameUsStep / bulletUs : 0.0;
    state.counters["realtime_x"] =
        windowTime.count() > 0 ? windowGameSeconds / (Micro(windowTime) * 1e-6) : 0.0;
    state.counters["frame_p50_us"] = Percentile(windowFrames, 0.50);
    state.counters["frame_p95_us"] = Percentile(windowFrames, 0.95);
    state.counters["frame_p99_us"] = Percentile(windowFrames, 0.99);
    state.counters["allocs_frame"] =
        static_cast<double>(allocs) / static_cast<double>(std::max(1L, quietFrames));
    state.counters["allocs_frame_max"] = static_cast<double>(allocsMax);
    state.counters["objects_made"] = static_cast<double>(objectsInWindow);
    state.counters["tiles"] = static_cast<double>(tiles.size());
    state.counters["tile_swaps"] = static_cast<double>(swaps);
    state.counters["swap_frame_us"] = swaps ? swapUs / static_cast<double>(swaps) : 0.0;
    state.counters["plain_frame_us"] = plains ? plainUs / static_cast<double>(plains) : 0.0;
    state.counters["bodies"] = static_cast<double>(physics.bodyCount());
    const double samples = static_cast<double>(std::max(1L, bodySamples));
    state.counters["awake_bodies"] = static_cast<double>(awakeSum) / samples;
    state.counters["manifolds"] = static_cast<double>(manifoldSum) / samples;
    state.counters["pursuers_max"] = pursuersMax;
    state.counters["game_overs"] = gameOvers;
    if (rig.render) {
      state.counters["draw_calls"] =
          static_cast<double>(drawSum) / static_cast<double>(std::max(1L, windowFramesCount));
      state.counters["draw_calls_max"] = drawMax;
      const double n = static_cast<double>(std::max(1L, windowFramesCount));
      state.counters["transparent_draws"] = static_cast<double>(transparentSum) / n;
      state.counters["instances"] = static_cast<double>(instanceSum) / n;
      state.counters["triangles"] = static_cast<double>(triangleSum) / n;
    }
    if (sc.powerups) state.counters["powerups_fired"] = static_cast<double>(fired);
    if (sc.warp) {
      state.counters["warp_entries"] = warpEntries;
      state.counters["warp_s"] = static_cast<double>(warpFrames) * kFrame;
      state.counters["setpieces"] = piecesMax;
      state.counters["setpiece_kinds"] = static_cast<double>(pieceKinds.size());
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
  }
}

void BM_Chase40(benchmark::State& state) { Run(state, {.stage = 0, .keepPursuers = 40}); }
void BM_Chase40Drawn(benchmark::State& state) {
  Run(state,
      {.stage = 0, .keepPursuers = 40, .drawn = true, .quality = static_cast<int>(state.range(0))});
}
BENCHMARK(BM_Chase40Drawn)
    ->ArgName("quality")
    ->Arg(2)
    ->Arg(1)
    ->Arg(0)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
void BM_StageMinute(benchmark::State& state) {
  Run(state, {.stage = static_cast<int>(state.range(0)), .wander = true});
}
void BM_StageZeroMinute(benchmark::State& state) { Run(state, {.stage = 0, .unbroken = false}); }
BENCHMARK(BM_Chase40)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StageMinute)->DenseRange(0, 7)->Iterations(1)->Unit(benchmark::kMillisecond);
void BM_PowerupChase(benchmark::State& state) {
  Run(state, {.stage = 0, .keepPursuers = 20, .powerups = true});
}
BENCHMARK(BM_PowerupChase)->Iterations(1)->Unit(benchmark::kMillisecond);
void BM_WholeGame(benchmark::State& state) {
  Run(state, {.stage = static_cast<int>(state.range(0)),
              .keepPursuers = 20,
              .wander = true,
              .powerups = true,
              .warp = true});
}
BENCHMARK(BM_WholeGame)->DenseRange(0, 7)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StageZeroMinute)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pursuit
