/*
 * Weakens the grip of cars in a trigger volume. Entry checks direction and time scale before
 * calling Apply, while with useTriggerStay later contacts call Apply directly. Apply picks the
 * receiver by layer: CarManager for the player, the car's own CopAI for a pursuer.
 */
#include "vehicles/ai_car_modifier.h"

#include "enemies/cop_ai.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "vehicles/car_manager.h"
#include "world/collision_layers.h"

namespace pursuit {

namespace {
constexpr float kSameDirectionDegrees = 60.f;

// A collider may sit on a child object, so the body's object is the one whose layer and components
// count.
GameObject& CarOf(Collider& other) {
  Rigidbody* rb = other.attachedRigidbody();
  return rb ? rb->gameObject() : other.gameObject();
}
}  // namespace

void AICarModifier::OnTriggerEnter(Collider& other) {
  GameObject& car = CarOf(other);
  if (requireSameDirection) {
    const Vec3 mine = transform().forward(), theirs = car.transform.forward();
    // An axis of zero length has no angle to compare, so such a contact is ignored.
    if (glm::dot(mine, mine) <= 0.f || glm::dot(theirs, theirs) <= 0.f) return;
    if (glm::dot(mine, theirs) <= 0.f || Angle(mine, theirs) >= kSameDirectionDegrees) return;
  }
  if (world().time().timeScale() != 1.f) return;
  Apply(car, useOilSkid);
}

void AICarModifier::OnTriggerStay(Collider& other) {
  if (useTriggerStay) Apply(CarOf(other), false);
}

void AICarModifier::Apply(GameObject& car, bool splash) {
  if (effectOnPlayer && car.layer() == kPlayerLayer) {
    if (CarManager* cm = CarManager::Instance()) cm->ExternalModifier(friction, timer);
  }
  if (car.layer() != kPursuerLayer) return;
  CopAI* ai = car.GetComponent<CopAI>();
  if (!ai) return;
  ai->ExternalModifier(friction, timer);
  // The oil splash that follows the pursuer comes from the skid-mark pool, which
  // the skid marks bring; until then a slick shows no splash.
  (void)splash;
}

}  // namespace pursuit
