#pragma once
// Internal to the physics module: one Bullet collision object and what it was
// built from. A body is either a rigidbody with all its solid colliders (one
// shape, or a compound of several), one static collider, or one trigger
// collider (static, or riding on a rigidbody).
#include <btBulletDynamicsCommon.h>

#include <bit>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/pose_stamp.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_types.h"

namespace pursuit {

class GameObject;
class Rigidbody;
class PhysicsWorld;

// What the pair filter and the queries read from a broadphase proxy without
// touching the body: the proxy's group holds the layer bit, its mask these flags.
enum BodyFlags : int {
  kFlagStatic = 1,   // no rigidbody at all
  kFlagDynamic = 2,  // a simulated (non-kinematic) rigidbody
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
inline bool SameBits(float a, float b) {
  return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}
inline bool SameBits(Vec3 a, Vec3 b) {
  return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z);
}
inline bool SameBits(Quat a, Quat b) {
  return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z) && SameBits(a.w, b.w);
}
inline bool SameSettings(const AppliedSettings& a, const AppliedSettings& b) {
  return SameBits(a.mass, b.mass) && SameBits(a.drag, b.drag) &&
         SameBits(a.angularDrag, b.angularDrag) && a.isKinematic == b.isKinematic &&
         a.useGravity == b.useGravity && a.constraints == b.constraints;
}
inline bool SameKey(const ShapeKey& a, const ShapeKey& b) {
  return a.kind == b.kind && SameBits(a.center, b.center) && SameBits(Vec3(a.dims), Vec3(b.dims)) &&
         SameBits(a.dims.w, b.dims.w) && a.mesh == b.mesh;
}

struct Body {
  enum class Kind : uint8_t { Static, Kinematic, Dynamic };

  // --- read or written for every body on every step, so kept together -----------
  GameObject* object = nullptr;           // whose transform the body follows
  Rigidbody* rigidbody = nullptr;         // the body's own rigidbody, or the one a trigger rides on
  std::unique_ptr<btCollisionObject> co;  // a btRigidBody for rigidbodies
  btCollisionShape* shape = nullptr;
  Kind kind = Kind::Static;
  bool trigger = false;
  bool inBullet = false;
  bool dirty = true;  // shape or settings must be (re)built before the next step
  bool movePending = false;
  bool settingsApplied = false;
  // The Bullet frame is the object's frame (no centre-of-mass or collider offset).
  bool plainFrame = true;
  int layer = 0;
  // The object pose as last written or read, to notice the game moving it
  // (seenVersion is the object's PoseStamp then).
  uint64_t seenVersion = 0;
  Vec3 seenPosition{0.f};
  Quat seenRotation{1.f, 0.f, 0.f, 0.f};
  // Colliders in compound-child order; a removed one leaves a null until rebuilt.
  std::vector<Collider*> colliders;
  std::vector<ShapeKey> builtKeys;
  Vec3 builtScale{1.f};
  Vec3 builtCenterOfMass{0.f};
  AppliedSettings applied;
  // Velocities at the start of the step, for the relative velocity of contacts.
  Vec3 preVelocity{0.f};
  Vec3 preAngularVelocity{0.f};
  // Where the Bullet frame sits in the object's frame (centre of mass or collider
  // centre), rotation included.
  Vec3 frameOffset{0.f};
  Quat frameRotation{1.f, 0.f, 0.f, 0.f};

  // --- the rest ----------------------------------------------------------------
  PhysicsWorld* world = nullptr;
  uint32_t index = 0;  // in PhysicsWorld::bodies_
  // While in Bullet: the layer it went in under, and its neighbours in the
  // world's list of that layer's bodies (linked through the bodies themselves,
  // so a body coming or going never allocates).
  int listedLayer = -1;
  Body* layerPrev = nullptr;
  Body* layerNext = nullptr;
  // The rigidbody's serial, else the collider's: names the body in events.
  uint64_t ownerSerial = 0;
  std::vector<Vec3> builtOffsets;  // collider pose in the body's frame, as built
  std::vector<Quat> builtRotations;
  std::vector<Vec3> builtScales;  // each collider's object scale, as built
  // For colliders below the body's object: the ChainStamp their frame was last
  // worked out at, so a still hierarchy is not walked again every step.
  std::vector<uint64_t> builtStamps;
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::unique_ptr<btCollisionShape> compound;  // btCompoundShape or btEmptyShape when used
  float validMass = 1.f;                       // the last mass that could be used
  Vec3 movePosition{0.f};
  Quat moveRotation{1.f, 0.f, 0.f, 0.f};
  // A body whose object left the world waits among the spares for the next one,
  // so that pooled objects coming and going do not allocate. It keeps its lists'
  // room, its shapes (with builtKeys and builtScales saying what they were built
  // from) and its collision object, which is built anew in place before reuse.
  std::unique_ptr<btCollisionObject> spareCo;
  const GameObject* lastObject = nullptr;  // whom a spare followed; only compared
  // The spare waits for lastObject alone, which still lives (switched off, or
  // prepared before its first life): it goes to another object only once its own
  // is destroyed, so a pooled object never finds its body taken when it comes back.
  bool kept = false;

  Body() = default;
  Body(const Body&) = delete;
  Body& operator=(const Body&) = delete;
  Body& operator=(Body&&) = default;
  // The collision object goes before the shapes it points at.
  ~Body() {
    co.reset();
    spareCo.reset();
  }

  btRigidBody* rb() const { return btRigidBody::upcast(co.get()); }
  // The kept collision object can be rebuilt into the kind `simulated` asks for:
  // a rigid body, or a plain collision object for static scenery and triggers.
  bool spareFits(bool simulated) const {
    return spareCo && (btRigidBody::upcast(spareCo.get()) != nullptr) == simulated;
  }
  bool hasRigidbody() const { return rigidbody != nullptr; }
};

// A shape taken off a body that is being rebuilt, with what it was built from:
// a box, sphere or capsule of the same key at the same scale serves again.
struct RetiredShape {
  ShapeKey key;
  Vec3 scale{1.f};
  bool known = false;  // key and scale are those it was built from
  std::unique_ptr<btCollisionShape> shape;
};

// A registered ChainJoint and its Bullet constraint while fastened (chain_joints.cpp).
class ChainJoint;
struct JointLink {
  ChainJoint* joint = nullptr;
  btRigidBody* rb = nullptr;  // the body the constraint holds, while fastened
  float builtLength = 0.f;
  std::unique_ptr<btPoint2PointConstraint> constraint;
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

// Makes a body that left the world a spare: everything as new, but the room of
// its lists, its shapes and its collision object (as spareCo) are kept.
void MakeSpare(Body& body);
// The nearest rigidbody in the world on the object or above it (null: none):
// the body a solid collider belongs to.
Rigidbody* NearestRigidbody(const GameObject* object);

// Builds the Bullet shape of one collider at the given object scale; null (with a
// development-log line) when the collider's data cannot make a shape.
std::unique_ptr<btCollisionShape> MakeShape(const Collider& collider, Vec3 scale);
// The collider's centre in its object's local space (zero for meshes).
Vec3 ColliderCenter(const Collider& collider);
bool IsFinite(Vec3 v);
bool IsFinite(Quat q);

}  // namespace pursuit
