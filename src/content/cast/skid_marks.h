#pragma once
// Scene content of the skid marks: the scene's pooler, the tyre smoke that
// every sliding wheel puffs, and the two rear-wheel markers a car carries.
namespace pursuit {
class GameObject;
class World;
namespace content {

// The skid pool of the game scene (200 marks and oil splashes).
GameObject& MakeSkidPooler(World& world);
// The tyre smoke each wheel copies onto itself: an inactive scene object.
GameObject& MakeSkidSmoke(World& world);
// Two markers under the rear wheels of a car `halfWidth` wide whose rear axle
// sits `rearZ` along its length (negative: behind the centre).
void AddRearSkidmarkers(World& world, GameObject& car, float halfWidth, float rearZ);

}  // namespace content
}  // namespace pursuit
