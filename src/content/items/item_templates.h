#pragma once
// The templates of the powerup system's pickups: the dropped coin, the homing
// pickup, the medkit and the item crate. Each is made once, inactive, and
// copied into pools or stage tiles; none is copied during a chase.
namespace pursuit {
class GameObject;
class World;
namespace content {

// A gold coin that spins upright; `wander` makes it drive about on its own and
// `trackable` lists it with the game manager (the coins of a coin stage).
GameObject& MakeCoin(World& world, bool wander = false, bool trackable = false);
GameObject& MakeMedkit(World& world);
// An item crate to place on a tile (a child of `parent`), at its local `position`.
GameObject& AddItemCrate(World& world, GameObject& parent, float x, float z);
// A coin of a coin stage on a tile, at its local position.
GameObject& AddStageCoin(World& world, GameObject& parent, float x, float z);
// A homing pickup waiting on a tile, at its local position.
GameObject& AddHomingPickup(World& world, GameObject& parent, float x, float z);

}  // namespace content
}  // namespace pursuit
