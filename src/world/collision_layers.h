#pragma once
// The layers of the game's objects (physics, and what a camera draws): the one
// list of their numbers.
// Which pairs of layers touch is set up with the game scene
// (content/collision_layers.h); the layer masks of queries and damage are built
// from these with LayerBit.
namespace pursuit {

enum CollisionLayer : int {
  kDefaultLayer = 0,       // plain scenery
  kGroundLayer = 8,        // the ground and ramps
  kPlayerLayer = 9,        // the player's car
  kPursuerLayer = 10,      // pursuers
  kWreckLayer = 11,        // wrecks and parts broken off them
  kPropLayer = 12,         // stage props that react to hits
  kPulledLayer = 13,       // objects the car's near zone pulls towards it (coins)
  kDetachedLayer = 14,     // detached parts and shrunk cars
  kGhostLayer = 15,        // far-away cars, and pursuers in their spawn-in ghost period
  kHurtLayer = 16,         // every contact does one point of damage; breaks props
  kAirLayer = 17,          // cars in the air, and the player's car while untouchable
  kPlayerCloneLayer = 19,  // the player's clones; breaks props
  kTrophyPopupLayer = 20   // drawn by the trophy popup's own camera only; no bodies
};

}  // namespace pursuit
