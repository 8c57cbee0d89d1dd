#pragma once
// The driving world of the vehicle tests plus tweens, and pursuer templates
// made to order: a box body on the pursuers' layer with CopAI and the registry
// component, turned by its driver only.
#include <functional>
#include <string>

#include "enemies/cop_ai.h"
#include "enemies/track_my_activity.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tween_system.h"
#include "vehicles/vehicle_fixture.h"
#include "world/collision_layers.h"

namespace pursuit::testing {

class EnemyFixture : public VehicleFixture {
 protected:
  EnemyFixture() { world.AddSystem<TweenSystem>(world); }

  GameObject& PursuerTemplate(const std::function<void(CopAI&)>& setup = {},
                              const std::string& name = "Pursuer") {
    GameObject& t = world.CreateTemplate(name);
    t.tag = "Enemy";
    t.SetLayer(kPursuerLayer);
    auto& rb = t.AddComponent<Rigidbody>();
    // The driver sets the heading itself; contacts must neither tip nor turn it.
    rb.constraints = RigidbodyConstraints::FreezeRotation;
    auto& box = t.AddComponent<BoxCollider>();
    box.center = {0.f, 0.75f, 0.f};
    box.size = {1.8f, 1.3f, 3.8f};
    auto& ai = t.AddComponent<CopAI>();
    if (setup) setup(ai);
    t.AddComponent<TrackMyActivity>();
    return t;
  }

  GameObject& Spawn(const GameObject& t, Vec3 at, float yaw = 0.f) {
    return *world.Instantiate(t, at, QuatFromEuler({0.f, yaw, 0.f}));
  }

  // Puts the player's car at `p`, standing still.
  void PlaceCar(Vec3 p, float yaw = 0.f) {
    car()->transform.SetPositionAndRotation(p, QuatFromEuler({0.f, yaw, 0.f}));
    body()->SetVelocity(kVecZero);
  }

  float Yaw(const GameObject& go) {
    float y = go.transform.eulerAngles().y;
    return y > 180.f ? y - 360.f : y;
  }
  float Now() { return static_cast<float>(world.time().time()); }
};

}  // namespace pursuit::testing
