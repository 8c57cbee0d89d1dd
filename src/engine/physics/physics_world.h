#pragma once
// The physics of one scene on Bullet: bodies for the scene's rigidbodies and
// colliders, the 32x32 layer matrix, a fixed step of 0.02 s after every
// component's FixedUpdate, trigger and collision events delivered after the
// step, and ray, sphere-cast and overlap queries with layer masks.
//
// The Bullet world is rebuilt when a scene unloads, so each scene starts from a
// clean broadphase and solver. Transforms stay in sync both ways: an object the
// game moved is teleported before the step, a body's motion moves its object
// after it. Nothing here depends on pointer order, so two worlds given the same
// inputs stay bit-identical.
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/system.h"
#include "engine/physics/physics_types.h"

class btCollisionShape;

namespace pursuit {

class World;
class ChainJoint;
class Collider;
class Rigidbody;
class ContactTracker;
struct Body;
struct BulletWorld;
struct RetiredShape;
struct JointLink;

class PhysicsWorld : public WorldSystem {
 public:
  static constexpr float kGravity = -9.81f;
  // Sequential-impulse passes per step (Bullet's default is 10).
  static constexpr int kSolverIterations = 5;
  // Queries never reach farther than this (an "infinite" distance).
  static constexpr float kMaxQueryDistance = 100000.f;

  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The physics world of `world`, or null.
  static PhysicsWorld* Of(const World& world);

  // --- layers --------------------------------------------------------------
  // Whether bodies on layers a and b touch. Every pair collides until scene content
  // says otherwise; a change takes effect on the next step.
  void SetLayerCollision(int a, int b, bool collides);
  bool GetLayerCollision(int a, int b) const;

  // --- queries ---------------------------------------------------------------
  // Nearest hit along the ray within maxDistance. A zero direction hits nothing.
  bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kMaxQueryDistance,
               LayerMask mask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide);
  // Every collider along the ray, nearest first; returns how many.
  int RaycastAll(Vec3 origin, Vec3 direction, std::vector<RaycastHit>& hits,
                 float maxDistance = kMaxQueryDistance, LayerMask mask = kAllLayers,
                 QueryTriggers triggers = QueryTriggers::Collide);
  // Nearest collider that a sphere swept along the ray touches. Colliders the
  // sphere already overlaps at the start are not reported.
  bool SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit,
                  float maxDistance = kMaxQueryDistance, LayerMask mask = kAllLayers,
                  QueryTriggers triggers = QueryTriggers::Collide);
  // Every collider touching or inside the sphere, in a stable order; returns how many.
  int OverlapSphere(Vec3 center, float radius, std::vector<Collider*>& results,
                    LayerMask mask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide);

  // A sphere cast for layers that hold only a few bodies (the player's car) tries
  // each of them instead of walking Bullet's tree of every body the sweep passes;
  // the answer is the same. Off: always Bullet's own search (for the tests that
  // compare the two).
  bool sweepFewDirectly = true;

  // --- inspection (tests, benchmarks) ---------------------------------------------
  size_t bodyCount() const { return bodies_.size(); }
  // Bodies in Bullet on `layer` (0..31), as of the last step or flush.
  size_t bodyCountOnLayer(int layer) const { return layerCount_[layer & 31]; }
  // Bodies kept for objects to come (see MakeSpare).
  size_t spareBodyCount() const { return spareBodies_.size(); }
  // Simulated bodies that are awake, and Bullet's contact manifolds (touching or near pairs).
  size_t awakeBodyCount() const;
  size_t manifoldCount() const;
  uint64_t stepCount() const { return steps_; }
  // Time spent inside Bullet's own step so far: the rest of a step is our layer.
  std::chrono::steady_clock::duration bulletStepTime() const { return bulletStepTime_; }
  // The Bullet world itself (body.h), for benchmarks that copy its bodies.
  const BulletWorld& bullet() const { return *bt_; }

  // --- world moments -----------------------------------------------------------
  void OnFixedStep() override;
  void OnObjectDestroyed(GameObject& object) override;
  void OnComponentDestroyed(Component& component) override;
  void OnObjectActivation(GameObject& object, bool active) override;
  void OnSceneUnloaded() override;
  void OnSceneLoaded(std::string_view name) override;

  // --- called by the components ---------------------------------------------------
  void Register(Collider& collider);
  void Unregister(Collider& collider);
  void Register(Rigidbody& rigidbody);
  void Unregister(Rigidbody& rigidbody);
  void Register(ChainJoint& joint);
  void Unregister(ChainJoint& joint);
  bool JointFastened(const ChainJoint& joint) const;
  // Builds bodies for everything registered since the last step.
  void Flush();

  // Makes, for an inactive hierarchy (a pool copy, a stage tile waiting to be
  // laid), the bodies its colliders and rigidbodies will need when it is switched
  // on, and keeps them as its own spares, with room in the world's lists: its
  // first life in a chase then allocates nothing. Parts that are already in the
  // world or already have their spares are left alone; parts switched off below
  // the root are made too, since they may come on while it is in use.
  void Prepare(GameObject& root);

 private:
  friend class ContactTracker;
  friend class Rigidbody;

  // Bodies (physics_world.cpp, body_build.cpp).
  // simulated: a rigidbody's body (a btRigidBody), else a collider's own.
  Body& NewBody(GameObject& object, bool simulated);
  void RemoveBody(Body& body);
  void AddToBullet(Body& body);
  void RemoveFromBullet(Body& body);
  void Detach(Collider& collider);
  void Attach(Collider& collider);
  void BuildShape(Body& body);
  void RetireShapes(Body& body);
  std::unique_ptr<btCollisionShape> ShapeFor(const Collider& collider, Vec3 scale);
  void ApplySettings(Body& body);
  bool ShapeChanged(Body& body);
  void RebuildWorld();
  // Prepare's parts (body_prepare.cpp).
  void PrepareBelow(GameObject& object, bool carried, Body* carrier);
  Body& PreparedSpare(GameObject& object, bool simulated);
  void ReserveForSpares();
  // Takes the spare at `index` off the list (the last one moves into its place).
  std::unique_ptr<Body> TakeSpare(size_t index);

  // The step (physics_step.cpp).
  void SyncBeforeStep();
  // Fastens, moves and loosens the chains (chain_joints.cpp).
  void SyncJoints();
  void LoosenJoint(JointLink& link);
  void LoosenJointsOf(const Body& body);
  void SyncAfterStep();

  std::unique_ptr<BulletWorld> bt_;
  std::unique_ptr<ContactTracker> contacts_;
  std::vector<std::unique_ptr<Body>> bodies_;
  // Bodies whose objects left, ready for the next ones (see MakeSpare).
  std::vector<std::unique_ptr<Body>> spareBodies_;
  std::vector<RetiredShape> retired_;        // BuildShape's old shapes
  std::vector<Collider*> scratchColliders_;  // Flush's colliders below a rigidbody
  std::vector<Collider*> colliders_;         // every registered collider
  std::vector<Rigidbody*> rigidbodies_;      // every registered rigidbody
  std::vector<std::unique_ptr<JointLink>> joints_;  // every registered chain
  std::vector<Collider*> pendingColliders_;
  std::vector<Rigidbody*> pendingRigidbodies_;
  LayerMask layerMatrix_[32];
  // The bodies in Bullet by the layer they went in under (see Body::layerNext).
  Body* layerFirst_[32] = {};
  uint32_t layerCount_[32] = {};
  World* world_ = nullptr;
  uint64_t steps_ = 0;
  std::chrono::steady_clock::duration bulletStepTime_{};
  bool flushNeeded_ = false;
  bool matrixChanged_ = false;
};

}  // namespace pursuit
