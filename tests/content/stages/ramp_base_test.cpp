// A ramp is solid underneath: a car coming at it from the side or from behind
// meets a wall at any height a car reaches, instead of slipping under the slab.
#include <gtest/gtest.h>

#include <cmath>

#include "content/stages/stage_builder.h"
#include "content/stages/stage_content.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"

namespace pursuit::testing {
namespace {

TEST(RampBase, NoCarFitsUnderARampFromTheSideOrBehind) {
  int ramps = 0;
  for (int stage = 0; stage < content::StageCount(); ++stage) {
    SCOPED_TRACE(content::StageLookOf(stage).name);
    World world(5);
    PhysicsWorld& physics = world.AddSystem<PhysicsWorld>();
    world.CreateObject("Car").tag = "Player";
    ASSERT_NE(content::CreateStage(world, stage), nullptr);
    for (int i = 0; i < 10; ++i) world.Frame(0.05);
    world.ForEachObject([&](GameObject& go) {
      if (go.isTemplate() || !go.activeInHierarchy() || go.name != "Ramp") return;
      ++ramps;
      Vec3 up = go.transform.forward();  // along the slab, uphill
      up.y = 0.f;
      up = glm::normalize(up);
      const Vec3 side = glm::normalize(glm::cross(kVecUp, up));
      const Vec3 mid{go.transform.position().x, 0.f, go.transform.position().z};
      // A car's body spans about 0.1 to 1.4 above the ground.
      for (float h : {0.3f, 0.8f, 1.3f}) {
        for (float along : {-2.5f, 0.f, 2.5f, 4.5f}) {
          // Only where the slab's underside is above this height (where it is
          // lower, the car drives onto the slab).
          const float underside =
              go.transform.position().y - 0.2f + along * std::sin(glm::radians(13.f));
          if (h > underside - 0.1f) continue;
          for (float s : {-1.f, 1.f}) {
            SCOPED_TRACE(::testing::Message()
                         << go.name << " at " << along << " along, height " << h);
            // From 6 units to the side, toward the slab's middle line.
            const Vec3 from = mid + up * along + side * (6.f * s) + Vec3{0.f, h, 0.f};
            RaycastHit hit;
            EXPECT_TRUE(
                physics.Raycast(from, -side * s, hit, 6.f, kAllLayers, QueryTriggers::Ignore))
                << "a way in under the slab from the side";
          }
        }
        // From 4 units behind the high end, toward the foot.
        const Vec3 from = mid + up * 9.f + Vec3{0.f, h, 0.f};
        RaycastHit hit;
        EXPECT_TRUE(physics.Raycast(from, -up, hit, 6.f, kAllLayers, QueryTriggers::Ignore))
            << "a way in under the slab from behind";
      }
    });
  }
  EXPECT_GT(ramps, 0) << "some stage has ramps";
}

}  // namespace
}  // namespace pursuit::testing
