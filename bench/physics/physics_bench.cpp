// A busy stage through our physics layer against bare Bullet with the same bodies:
// 40 car-like boxes driven by setting their velocity every step (as the car and
// pursuer controllers do), 200 props they knock about, one box for the ground.
// BM_Ratio steps both in the same run, alternating, and reports their ratio; both
// scenes do the same Bullet work step for step (same_scene = 1 says they are still
// bit-identical at the end).
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "bare_bullet_scene.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "world/collision_layers.h"

namespace pursuit {
namespace {

constexpr int kCars = 40;
constexpr int kProps = 200;
constexpr float kCarSpeed = 12.f;
constexpr float kStep = 0.02f;

Vec3 CarStart(int i) { return {-35.f + 10.f * (i % 8), 0.5f, -30.f + 12.f * (i / 8)}; }
float CarYawRate(int i) { return 0.4f + 0.05f * (i % 7); }
Vec3 PropStart(int i) { return {-40.f + 4.f * (i % 20), 0.5f, -40.f + 8.f * (i / 20)}; }

// Drives its car as a controller would: velocity along its heading, yaw rate about up.
class BenchDriver : public Cloneable<BenchDriver> {
 public:
  float yawRate = 0.5f;
  void FixedUpdate() override {
    Rigidbody* rb = GetComponent<Rigidbody>();
    Vec3 v = transform().forward() * kCarSpeed;
    v.y = 0.f;
    rb->SetAngularVelocity({0.f, yawRate, 0.f});
    rb->SetVelocity(v);
  }
};

struct OurScene {
  World world;
  PhysicsWorld& physics = world.AddSystem<PhysicsWorld>();
  std::vector<GameObject*> bodies;  // cars, then props, as the bare scene lists them
  OurScene() {
    GameObject& ground = world.CreateObject("ground");
    ground.SetLayer(kGroundLayer);
    ground.transform.SetPosition({0.f, -0.5f, 0.f});
    ground.AddComponent<BoxCollider>().size = {300.f, 1.f, 300.f};
    for (int i = 0; i < kCars; ++i) {
      GameObject& car = world.CreateObject("car");
      car.SetLayer(kPursuerLayer);
      car.transform.SetPosition(CarStart(i));
      car.AddComponent<BoxCollider>().size = {2.f, 1.f, 4.f};
      auto& rb = car.AddComponent<Rigidbody>();
      rb.mass = 1000.f;
      rb.constraints = RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ;
      car.AddComponent<BenchDriver>().yawRate = CarYawRate(i);
      bodies.push_back(&car);
    }
    for (int i = 0; i < kProps; ++i) {
      GameObject& prop = world.CreateObject("prop");
      prop.SetLayer(kPropLayer);
      prop.transform.SetPosition(PropStart(i));
      prop.AddComponent<BoxCollider>();
      prop.AddComponent<Rigidbody>().mass = 20.f;
      bodies.push_back(&prop);
    }
  }
  void Step() { world.Frame(Time::kFixedStep); }
};


struct BareScene : testing::BareBulletScene {
  BareScene()
      : BareBulletScene({kCars, kProps, 150.f, kCarSpeed, CarStart, PropStart, CarYawRate}) {}
};

// Whether every body is where the other scene has it and moves alike, to the bit.
bool SameScene(OurScene& ours, const BareScene& bare) {
  for (size_t i = 0; i < bare.bodies.size(); ++i) {
    const btRigidBody& b = *bare.bodies[i];
    const Rigidbody& r = *ours.bodies[i]->GetComponent<Rigidbody>();
    const Vec3 bits[] = {ours.bodies[i]->transform.position(), r.velocity(), r.angularVelocity()};
    const btVector3 want[] = {b.getWorldTransform().getOrigin(), b.getLinearVelocity(),
                              b.getAngularVelocity()};
    for (int k = 0; k < 3; ++k) {
      if (std::memcmp(&bits[k], &want[k], sizeof(Vec3)) != 0) return false;
    }
  }
  return true;
}

void BM_OurLayerStep(benchmark::State& state) {
  OurScene scene;
  for (int i = 0; i < 100; ++i) scene.Step();
  for (auto _ : state) scene.Step();
}
BENCHMARK(BM_OurLayerStep)->Unit(benchmark::kMillisecond);

void BM_BareBulletStep(benchmark::State& state) {
  BareScene scene;
  for (int i = 0; i < 100; ++i) scene.Step();
  for (auto _ : state) scene.Step();
}
BENCHMARK(BM_BareBulletStep)->Unit(benchmark::kMillisecond);

// Both scenes side by side, stepped in alternating blocks so that machine noise
// hits them alike. Counters: milliseconds per step of each and ours / bare.
void BM_Ratio(benchmark::State& state) {
  OurScene ours;
  BareScene bare;
  for (int i = 0; i < 100; ++i) {
    ours.Step();
    bare.Step();
  }
  using Clock = std::chrono::steady_clock;
  double oursSeconds = 0.0, bareSeconds = 0.0;
  int64_t steps = 0;
  constexpr int kBlock = 10;
  for (auto _ : state) {
    auto t0 = Clock::now();
    for (int i = 0; i < kBlock; ++i) ours.Step();
    auto t1 = Clock::now();
    for (int i = 0; i < kBlock; ++i) bare.Step();
    auto t2 = Clock::now();
    oursSeconds += std::chrono::duration<double>(t1 - t0).count();
    bareSeconds += std::chrono::duration<double>(t2 - t1).count();
    steps += kBlock;
  }
  state.counters["ours_ms"] = 1000.0 * oursSeconds / static_cast<double>(steps);
  state.counters["bare_ms"] = 1000.0 * bareSeconds / static_cast<double>(steps);
  state.counters["ratio"] = bareSeconds > 0.0 ? oursSeconds / bareSeconds : 0.0;
  state.counters["awake_ours"] = static_cast<double>(ours.physics.awakeBodyCount());
  state.counters["same_scene"] = SameScene(ours, bare) ? 1.0 : 0.0;
}
BENCHMARK(BM_Ratio)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
}  // namespace pursuit

