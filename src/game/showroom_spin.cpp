/*
 * Adds a small turn to the car's rotation each frame until the run starts.
 */
#include "game/showroom_spin.h"

#include "engine/core/world.h"
#include "game/game_manager.h"

namespace pursuit {

void ShowroomSpin::Update() {
  const GameManager* gm = GameManager::Instance();
  if (!gm || gm->run().gameStarted || !gm->carsPanel) return;
  GameObject* car = gm->player.get();
  if (!car) return;
  const float turn = degreesPerSecond * world().time().unscaledDeltaTime();
  // Multiplying on the left turns about the up axis outside the car's own rotation, so a tilted
  // car still spins level.
  car->transform.SetRotation(glm::angleAxis(glm::radians(turn), kVecUp) *
                             car->transform.rotation());
}

}  // namespace pursuit
