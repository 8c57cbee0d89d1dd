#pragma once
// The physics layer's yardstick: car-like boxes and props made straight in
// Bullet, with exactly the settings our layer gives the same bodies (default
// world but for five solver passes, contacts apart inside the margin left to the
// next step, angular drag 0.05 as damping, car tilt frozen, rigidbodies added
// before the static ground). The cars are driven as the controllers drive theirs:
// velocity along the heading, a yaw rate about up. Used by the test that holds
// our layer to Bullet's own work and by the benchmark that times the difference.
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/math.h"

namespace pursuit::testing {

struct BareSceneLayout {
  int cars = 0;
  int props = 0;
  float groundHalfSize = 60.f;
  float carSpeed = 12.f;
  Vec3 (*carStart)(int) = nullptr;
  Vec3 (*propStart)(int) = nullptr;
  float (*carYawRate)(int) = nullptr;
};

struct BareBulletScene {
  static constexpr float kStep = 0.02f;

  BareSceneLayout layout;
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  btBoxShape groundShape;
  btBoxShape carShape{btVector3(1.f, 0.5f, 2.f)};
  btBoxShape propShape{btVector3(0.5f, 0.5f, 0.5f)};
  std::vector<std::unique_ptr<btRigidBody>> bodies;  // cars, then props
  btCollisionObject ground;

  explicit BareBulletScene(const BareSceneLayout& l)
      : layout(l), groundShape(btVector3(l.groundHalfSize, 0.5f, l.groundHalfSize)) {
    world.setGravity(btVector3(0.f, -9.81f, 0.f));
    world.setForceUpdateAllAabbs(false);
    world.getSolverInfo().m_numIterations = 5;
    for (int i = 0; i < layout.cars; ++i) {
      Add(&carShape, 1000.f, layout.carStart(i));
      bodies.back()->setAngularFactor(btVector3(0.f, 1.f, 0.f));
    }
    for (int i = 0; i < layout.props; ++i) Add(&propShape, 20.f, layout.propStart(i));
    // Static scenery as a plain collision object, as our layer makes it.
    ground.setCollisionShape(&groundShape);
    ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0.f, -0.5f, 0.f)));
    ground.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    ground.setContactProcessingThreshold(0.f);
    world.addCollisionObject(&ground, btBroadphaseProxy::StaticFilter,
                             btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    ground.forceActivationState(ISLAND_SLEEPING);
  }
  BareBulletScene(const BareBulletScene&) = delete;
  BareBulletScene& operator=(const BareBulletScene&) = delete;
  ~BareBulletScene() {
    world.removeCollisionObject(&ground);
    for (auto& b : bodies) world.removeRigidBody(b.get());
  }

  void Step() {
    for (int i = 0; i < layout.cars; ++i) {
      btRigidBody& car = *bodies[i];
      // The heading as a transform works it out, from the normalised rotation.
      const btQuaternion r = car.getWorldTransform().getRotation();
      Vec3 v = glm::normalize(Quat(r.w(), r.x(), r.y(), r.z())) * kVecForward * layout.carSpeed;
      v.y = 0.f;
      car.setAngularVelocity(btVector3(0.f, layout.carYawRate(i), 0.f));
      car.setLinearVelocity(btVector3(v.x, v.y, v.z));
      car.activate();
    }
    world.stepSimulation(kStep, 0);
  }

 private:
  void Add(btCollisionShape* shape, float mass, Vec3 pos) {
    btVector3 inertia(0, 0, 0);
    shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform.setOrigin(btVector3(pos.x, pos.y, pos.z));
    auto body = std::make_unique<btRigidBody>(info);
    // Angular drag 0.05 as our layer turns it into Bullet damping.
    body->setDamping(0.f, 1.f - std::pow(1.f - 0.05f * kStep, 1.f / kStep));
    body->setContactProcessingThreshold(0.f);
    world.addRigidBody(body.get());
    bodies.push_back(std::move(body));
  }
};

}  // namespace pursuit::testing
