// The balance report: plays N autopilot runs on every stage over fixed seeds
// (1 .. N) and prints, per stage, the median and spread of the survival time
// and of the wrecks. Not a timing benchmark: the figures are the game's, the
// same on every machine for the same build.
//
//   build/release/bench/balance_report [runs per stage, default 25] [longest run s, default 120]
//                                      [one stage index, default all]
//
// A run ends at the game over, or at the longest run (then counted at that
// length: the autopilot survived it). "longest stuck s" is the most time one
// run spent crawling (under 5 units a second over half a second): a car pinned
// against scenery. PURSUIT_BALANCE_RUNS=1 also lists every run on stderr.
//
//   build/release/bench/balance_report trace STAGE SEED [seconds] [every N frames]
//
// prints one run frame by frame: the car, what lies just ahead of it and the
// pursuers within 40 units, to see where a run goes wrong.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "game/autopilot.h"
#include "game/game_manager.h"
#include "headless_game.h"
#include "progress/zq_data.h"
#include "vehicles/car_ctrl.h"

namespace {

using namespace pursuit;

struct RunResult {
  float seconds = 0.f;
  int wrecks = 0;
  // Seconds the car moved at under a quarter of its cruising speed: pinned
  // against scenery (the car always drives forward, so it is never slow by choice).
  float stuck = 0.f;
};

// The car counts as stuck below this speed, in units per second.
constexpr float kStuckSpeed = 5.f;
constexpr int kStuckFrames = 30;

RunResult PlayRun(int stage, uint64_t seed, double longest) {
  World world(seed);
  testing::HeadlessParts parts;
  parts.interface = parts.renderer = parts.audio = false;
  Input& input = testing::AddHeadlessServices(world, parts);
  RunResult r;
  if (!testing::LoadQuickStart(world, stage)) return r;
  Autopilot pilot;
  const long maxFrames = static_cast<long>(longest / testing::kGameFrame) + 600;
  Vec3 last{0.f};
  bool hasLast = false;
  int sinceLast = 0;
  for (long f = 0; f < maxFrames; ++f) {
    testing::PlayFrame(world, input, &pilot);
    const GameManager* gm = GameManager::Instance();
    if (!gm) continue;
    // The game over clears gameStarted in the same frame: test it first, or the
    // run goes on into the next one after the restart.
    if (gm->isGameOver()) {
      r.seconds = gm->run().myTime;
      r.wrecks = gm->run().carCrashes;
      break;
    }
    if (!gm->isGameStarted()) continue;
    // Measured over half a second: physics steps (50 a second) and frames (60)
    // do not line up, so a frame alone may show no move at all.
    if (const GameObject* car = gm->player.get(); car && ++sinceLast >= kStuckFrames) {
      const Vec3 p = car->transform.position();
      const Vec3 moved{p.x - last.x, 0.f, p.z - last.z};
      const float window = static_cast<float>(kStuckFrames * testing::kGameFrame);
      if (hasLast && glm::length(moved) < kStuckSpeed * window) r.stuck += window;
      last = p;
      hasLast = true;
      sinceLast = 0;
    }
    r.seconds = gm->run().myTime;
    r.wrecks = gm->run().carCrashes;
    if (gm->run().myTime >= longest) break;
  }
  r.seconds = std::min<float>(r.seconds, static_cast<float>(longest));
  return r;
}

// Prints the car and the nearest pursuers every `every` frames: where a run goes wrong.
void TraceRun(int stage, uint64_t seed, double longest, int every) {
  World world(seed);
  testing::HeadlessParts parts;
  parts.interface = parts.renderer = parts.audio = false;
  Input& input = testing::AddHeadlessServices(world, parts);
  if (!testing::LoadQuickStart(world, stage)) return;
  Autopilot pilot;
  const long maxFrames = static_cast<long>(longest / testing::kGameFrame) + 600;
  for (long f = 0; f < maxFrames; ++f) {
    testing::PlayFrame(world, input, &pilot);
    const GameManager* gm = GameManager::Instance();
    if (!gm) continue;
    if (gm->isGameOver()) {
      std::printf("game over at %.2f\n", gm->run().myTime);
      break;
    }
    if (!gm->isGameStarted()) continue;
    const GameObject* car = gm->player.get();
    if (car && f % every == 0) {
      const Vec3 p = car->transform.position();
      const Vec3 fw = car->transform.forward();
      const Rigidbody* rb = car->GetComponent<Rigidbody>();
      std::printf("t=%.2f car (%.1f,%.1f) fwd (%.2f,%.2f) v=%.1f |", gm->run().myTime, p.x, p.z,
                  fw.x, fw.z, rb ? glm::length(rb->velocity()) : -1.f);
      if (PhysicsWorld* physics = PhysicsWorld::Of(world)) {
        const CarCtrl* ctrl = car->GetComponent<CarCtrl>();
        std::printf(" y=%.2f steer=%.2f wall=%d w=%.2f", p.y, ctrl ? ctrl->steer : 0.f,
                    ctrl ? ctrl->againstWall : 0, rb ? rb->angularVelocity().y : 0.f);
        std::vector<Collider*> near;
        physics->OverlapSphere(p + Vec3{0.f, 0.6f, 0.f}, 2.6f, near, kAllLayers,
                               QueryTriggers::Ignore);
        for (Collider* c : near) {
          const GameObject& o = c->gameObject();
          if (&o == car || o.name == "Ground") continue;
          const Vec3 q = o.transform.position();
          std::printf(" near %s L%d (%.1f,%.2f,%.1f)", o.name.c_str(), o.layer(), q.x, q.y, q.z);
          if (const auto* b = dynamic_cast<const BoxCollider*>(c))
            std::printf(" box c(%.1f,%.1f,%.1f) s(%.1f,%.1f,%.1f)", b->center.x, b->center.y,
                        b->center.z, b->size.x, b->size.y, b->size.z);
          std::printf(";");
        }
        std::vector<RaycastHit> hits, more;
        for (float h : {0.1f, 0.3f, 0.6f}) {
          physics->RaycastAll(p + Vec3{0.f, h, 0.f}, fw, more, 4.f, kAllLayers,
                              QueryTriggers::Ignore);
          hits.insert(hits.end(), more.begin(), more.end());
        }
        for (const RaycastHit& h : hits) {
          if (h.gameObject == car) continue;
          std::printf(" ahead %s L%d d=%.2f rb=%d n=(%.2f,%.2f,%.2f);",
                      h.gameObject ? h.gameObject->name.c_str() : "?",
                      h.gameObject ? h.gameObject->layer() : -1, h.distance, h.rigidbody != nullptr,
                      h.normal.x, h.normal.y, h.normal.z);
        }
      }
      for (const ObjectRef& e : gm->activeEnemies) {
        const GameObject* go = e.get();
        if (!go || !go->activeInHierarchy()) continue;
        const Vec3 q = go->transform.position();
        const float d = glm::length(q - p);
        if (d > 40.f) continue;
        const Rigidbody* erb = go->GetComponent<Rigidbody>();
        std::printf(" %s d=%.1f (%.1f,%.1f) v=%.1f L%d;", go->name.c_str(), d, q.x, q.z,
                    erb ? glm::length(erb->velocity()) : -1.f, go->layer());
      }
      std::printf("\n");
    }
    if (gm->run().myTime >= longest) break;
  }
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
  if (argc > 1 && std::string(argv[1]) == "trace") {
    // balance_report trace STAGE SEED [seconds] [every N frames]
    const int stage = argc > 2 ? std::atoi(argv[2]) : 0;
    const uint64_t seed = argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 1;
    const double longest = argc > 4 ? std::atof(argv[4]) : 30.0;
    const int every = argc > 5 ? std::max(1, std::atoi(argv[5])) : 6;
    TraceRun(stage, seed, longest, every);
    return 0;
  }
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 25;
  const double longest = argc > 2 ? std::max(5.0, std::atof(argv[2])) : 120.0;
  const int only = argc > 3 ? std::atoi(argv[3]) : -1;
  // PURSUIT_BALANCE_RUNS=1 lists every run as well.
  const bool listRuns = std::getenv("PURSUIT_BALANCE_RUNS") != nullptr;
  std::printf(
      "| stage | runs | median s | min–max s | quartiles s | median wrecks | min–max wrecks | "
      "longest stuck s |\n");
  std::printf("|---|---|---|---|---|---|---|---|\n");
  bool allMet = true;
  for (int stage = 0; stage < ZQData::kStageCount; ++stage) {
    if (only >= 0 && stage != only) continue;
    std::vector<float> times;
    std::vector<int> wrecks;
    float stuck = 0.f;
    for (int i = 1; i <= runs; ++i) {
      const RunResult r = PlayRun(stage, static_cast<uint64_t>(i), longest);
      times.push_back(r.seconds);
      wrecks.push_back(r.wrecks);
      stuck = std::max(stuck, r.stuck);
      if (listRuns) {
        std::fprintf(stderr, "stage %d seed %d: %.2f s, %d wrecks, stuck %.2f s\n", stage, i,
                     r.seconds, r.wrecks, r.stuck);
      }
    }
    std::vector<float> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    const float q1 = sorted[sorted.size() / 4], q3 = sorted[(sorted.size() * 3) / 4];
    const float median = Median(times);
    allMet = allMet && median >= 10.f;
    std::printf("| %s | %d | %.1f | %.1f–%.1f | %.1f–%.1f | %d | %d–%d | %.1f |\n",
                std::string(ZQData::mapNames[static_cast<size_t>(stage)]).c_str(), runs, median,
                sorted.front(), sorted.back(), q1, q3, Median(wrecks),
                *std::min_element(wrecks.begin(), wrecks.end()),
                *std::max_element(wrecks.begin(), wrecks.end()), stuck);
    std::fflush(stdout);
  }
  std::printf("\ngoal (every stage's median at least 10 s): %s\n", allMet ? "met" : "NOT met");
  return allMet ? 0 : 1;
}
