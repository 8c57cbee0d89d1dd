/*
 * Turns by speed * unscaledDeltaTime each frame, so the frame rate does not change the pace.
 */
#include "components/rotator.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace pursuit {

void Rotator::Update() {
  transform().Rotate({0.f, speed * world().time().unscaledDeltaTime(), 0.f});
}

}  // namespace pursuit
