#pragma once
// A tiny world with physics for the physics tests, and a component that writes
// down every physics event it hears.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace pursuit::testing {

// Writes "<object> <event> <other object>" lines into a shared list; optional
// hooks let a test act from inside a handler.
class EventLog : public Cloneable<EventLog> {
 public:
  std::vector<std::string>* lines = nullptr;
  std::function<void(Collider&)> onTriggerEnter;
  std::function<void(const Collision&)> onCollisionEnter;
  std::vector<Collision> collisions;

  void OnTriggerEnter(Collider& other) override {
    Write("trigger-enter", other);
    if (onTriggerEnter) onTriggerEnter(other);
  }
  void OnTriggerStay(Collider& other) override { Write("trigger-stay", other); }
  void OnTriggerExit(Collider& other) override { Write("trigger-exit", other); }
  void OnCollisionEnter(const Collision& c) override {
    collisions.push_back(c);
    if (lines) lines->push_back(gameObject().name + " collision-enter " + c.gameObject->name);
    if (onCollisionEnter) onCollisionEnter(c);
  }

 private:
  void Write(const char* what, Collider& other) {
    if (lines) lines->push_back(gameObject().name + " " + what + " " + other.gameObject().name);
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  std::vector<std::string> events;  // before the world: handlers write here as it goes
  World world;
  PhysicsWorld& physics = world.AddSystem<PhysicsWorld>();

  void Step(int steps = 1) {
    for (int i = 0; i < steps; ++i) world.Frame(0.02);
  }

  // A static floor whose top is at y = 0.
  GameObject& Ground(int layer = 8, float half = 50.f) {
    GameObject& go = world.CreateObject("ground");
    go.SetLayer(layer);
    go.transform.SetPosition({0.f, -0.5f, 0.f});
    go.AddComponent<BoxCollider>().size = {2.f * half, 1.f, 2.f * half};
    return go;
  }

  GameObject& Box(const std::string& name, Vec3 pos, Vec3 size = kVecOne, int layer = 0,
                  float mass = 1.f) {
    GameObject& go = world.CreateObject(name);
    go.SetLayer(layer);
    go.transform.SetPosition(pos);
    go.AddComponent<BoxCollider>().size = size;
    go.AddComponent<Rigidbody>().mass = mass;
    return go;
  }

  GameObject& StaticBox(const std::string& name, Vec3 pos, Vec3 size = kVecOne, int layer = 0,
                        bool trigger = false) {
    GameObject& go = world.CreateObject(name);
    go.SetLayer(layer);
    go.transform.SetPosition(pos);
    auto& box = go.AddComponent<BoxCollider>();
    box.size = size;
    box.isTrigger = trigger;
    return go;
  }

  EventLog& Listen(GameObject& go) {
    auto& log = go.AddComponent<EventLog>();
    log.lines = &events;
    return log;
  }

  int Count(const std::string& line) const {
    return static_cast<int>(std::count(events.begin(), events.end(), line));
  }
};

}  // namespace pursuit::testing
