/*
 * Steps the object forward by speed * deltaTime each frame, so speed is in units per second.
 */
#include "components/mover.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace pursuit {

void Mover::Update() {
  Transform& t = transform();
  t.Translate(t.forward() * speed * world().time().deltaTime());
}

}  // namespace pursuit
