#pragma once
// The objects the clone and glue powerups put into the world: the clone maker
// (dropped at the car, it makes the ten formation clones and goes) and the glue
// puddle that sticks pursuers driving into it.
namespace pursuit {
class GameObject;
class World;
namespace content {

GameObject& MakeCloneMaker(World& world);
GameObject& MakeGluePuddle(World& world);

}  // namespace content
}  // namespace pursuit
