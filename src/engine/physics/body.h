#pragma once
// Internal to the physics module: one Bullet collision object and what it was
// built from. A body is either a rigidbody with all its solid colliders (one
// shape, or a compound of several), one static collider, or one trigger
// collider (static, or riding on a rigidbody).
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_types.h"

namespace pursuit {

class GameObject;
class Rigidbody;
class PhysicsWorld;

// What the pair filter and the queries read from a broadphase proxy without
// touching the body: the proxy's group holds the layer bit, its mask these flags.
enum BodyFlags : int {
  kFlagStatic = 1,     // no rigidbody at all
  kFlagDynamic = 2,    // a simulated (non-kinematic) rigidbody
  kFlagTrigger = 4,
};

// The rigidbody fields as last given to Bullet.
struct AppliedSettings {
  float mass = -1.f;
  float drag = -1.f;
  float angularDrag = -1.f;
  bool isKinematic = false;
  bool useGravity = true;
  RigidbodyConstraints constraints = RigidbodyConstraints::None;
};
// Bit-exact comparisons: a NaN written by the game must not count as a change on
// every step.
bool SameBits(float a, float b);
bool SameBits(Vec3 a, Vec3 b);
bool SameSettings(const AppliedSettings& a, const AppliedSettings& b);
bool SameKey(const ShapeKey& a, const ShapeKey& b);

struct Body {
  enum class Kind : uint8_t { Static, Kinematic, Dynamic };

  PhysicsWorld* world = nullptr;
  GameObject* object = nullptr;    // whose transform the body follows
  Rigidbody* rigidbody = nullptr;  // the body's own rigidbody, or the one a trigger rides on
  Kind kind = Kind::Static;
  bool trigger = false;
  bool inBullet = false;
  bool dirty = true;  // shape or settings must be (re)built before the next step
  int layer = 0;
  uint32_t index = 0;  // in PhysicsWorld::bodies_
  uint64_t ownerSerial = 0;  // the rigidbody's serial, else the collider's: names the body in events

  // Colliders in compound-child order; a removed one leaves a null until rebuilt.
  std::vector<Collider*> colliders;
  std::vector<ShapeKey> builtKeys;
  std::vector<Vec3> builtOffsets;  // collider pose in the body's frame, as built
  std::vector<Quat> builtRotations;
  std::vector<Vec3> builtScales;  // each collider's object scale, as built
  Vec3 builtScale{1.f};
  Vec3 builtCenterOfMass{0.f};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::unique_ptr<btCollisionShape> compound;  // btCompoundShape or btEmptyShape when used
  btCollisionShape* shape = nullptr;
  std::unique_ptr<btCollisionObject> co;  // a btRigidBody for rigidbodies

  // Where the Bullet frame sits in the object's frame (centre of mass or collider
  // centre), rotation included.
  Vec3 frameOffset{0.f};
  Quat frameRotation{1.f, 0.f, 0.f, 0.f};

  // The object pose as last written or read, to notice the game moving it.
  uint32_t seenVersion = 0;
  Vec3 seenPosition{0.f};
  Quat seenRotation{1.f, 0.f, 0.f, 0.f};

  // Velocities at the start of the step, for the relative velocity of contacts.
  Vec3 preVelocity{0.f};
  Vec3 preAngularVelocity{0.f};

  AppliedSettings applied;
  bool settingsApplied = false;
  float validMass = 1.f;  // the last mass that could be used
  bool movePending = false;
  Vec3 movePosition{0.f};
  Quat moveRotation{1.f, 0.f, 0.f, 0.f};

  btRigidBody* rb() const { return btRigidBody::upcast(co.get()); }
  bool hasRigidbody() const { return rigidbody != nullptr; }
};

// The Bullet objects of one scene.
struct BulletWorld {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::unique_ptr<btOverlapFilterCallback> filter;
};

inline btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat FromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

// Builds the Bullet shape of one collider at the given object scale; null (with a
// development-log line) when the collider's data cannot make a shape.
std::unique_ptr<btCollisionShape> MakeShape(const Collider& collider, Vec3 scale);
// The collider's centre in its object's local space (zero for meshes).
Vec3 ColliderCenter(const Collider& collider);
bool IsFinite(Vec3 v);
bool IsFinite(Quat q);

}  // namespace pursuit
