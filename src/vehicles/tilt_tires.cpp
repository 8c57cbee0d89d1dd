/*
 * Eases a node's local yaw toward the car's steering value times tiltAngle.
 */
#include "vehicles/tilt_tires.h"

#include <algorithm>

#include "engine/core/world.h"
#include "vehicles/car_ctrl.h"

namespace pursuit {

void TiltTires::Update() {
  const CarCtrl* ctrl = myCtrl.get();
  if (!ctrl) return;
  tilttaus = ctrl->getMySteering();
  const Quat wanted = QuatFromEuler({0.f, static_cast<float>(tilttaus * tiltAngle), 0.f});
  // Capped at 1 so a long frame cannot swing past the wanted angle.
  const float t = std::clamp(world().time().deltaTime() * static_cast<float>(smooth), 0.f, 1.f);
  transform().SetLocalRotation(glm::slerp(transform().localRotation(), wanted, t));
}

}  // namespace pursuit
