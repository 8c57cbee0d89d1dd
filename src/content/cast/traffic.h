#pragma once
// Scene content of the town traffic: the traffic car and the lane spawner the
// stages with streets put in their spawner group.
namespace pursuit {
class GameObject;
class World;
namespace content {

// The traffic car template (made once, kept for the application's lifetime).
GameObject& TrafficCarTemplate(World& world);

}  // namespace content
}  // namespace pursuit
