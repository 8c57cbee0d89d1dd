#pragma once
// Builds the player car models from the car table. A model is a template:
//
//   <car name>             root, with CarModelInfo (collider, wheels, renderers)
//     Body                 first child: lower body + bumpers, the car material;
//       Cabin              glass house and roof
//       Lights             head and tail lamps (unlit)
//       <parts>            the row's special parts ("Siren", "Ladder", "Spoiler", ...)
//     Wheel_FL, Wheel_FR, Wheel_RL, Wheel_RR (Wheel_ML, Wheel_MR on six wheels,
//     Wheel_F on three)    pivots at the hub; or Track_L, Track_R
//
// Every mesh samples the car's paint texture (see car_texture.h), so painting the
// texture recolours the whole car, and any of the car's renderers can be given the
// paint texture without changing how it looks.
#include "engine/core/game_object.h"

namespace pursuit {
class World;
namespace content {

// The template of car `carIndex` (0..62; anything else builds car 0).
GameObject& BuildCarModel(World& world, int carIndex);

}  // namespace content
}  // namespace pursuit
