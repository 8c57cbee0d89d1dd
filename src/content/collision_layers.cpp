#include "content/collision_layers.h"

#include "engine/physics/physics_world.h"
#include "world/collision_layers.h"

namespace pursuit::content {

void SetUpCollisionLayers(PhysicsWorld& physics) {
  for (int layer = 0; layer < 32; ++layer) {
    const bool solidGround = layer == kDefaultLayer || layer == kGroundLayer;
    for (int passing : {kGhostLayer, kAirLayer})
      physics.SetLayerCollision(passing, layer, solidGround);
  }
  physics.SetLayerCollision(kWreckLayer, kWreckLayer, false);
  // What the car drags or sends beside it (the wrecking ball, its clones) never
  // bumps the car itself.
  physics.SetLayerCollision(pursuit::kPlayerCloneLayer, pursuit::kPlayerLayer, false);
}

}  // namespace pursuit::content
