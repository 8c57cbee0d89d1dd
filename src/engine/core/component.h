#pragma once
// A component is a piece of behaviour on a scene object. The world calls its
// moments: Awake at creation (or first activation), OnEnable/OnDisable as it
// becomes active or inactive, Start before its first frame, FixedUpdate in every
// physics step, Update every frame, LateUpdate after everything has moved, and
// OnDestroy when it goes. Physics and visibility events arrive after the step.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/routine.h"

namespace pursuit {

class GameObject;
class Transform;
class World;
class RefRemap;
class Collider;
struct Collision;

class Component {
 public:
  Component() = default;
  // Copies only what a template copy should keep: the enabled switch.
  Component(const Component& other) : enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  // A deep copy for template copies; see Cloneable below.
  virtual std::unique_ptr<Component> Clone() const = 0;
  // Re-points references into the copied hierarchy; override when holding Refs.
  virtual void RemapRefs(RefRemap&) {}

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnBecameVisible() {}
  virtual void OnBecameInvisible() {}

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  World& world() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool isActiveAndEnabled() const;
  // Unique in the world for the component's lifetime; Refs use it.
  uint64_t serial() const { return serial_; }

  template <typename T>
  T* GetComponent() const;

  // Timers count game time; they keep running while the object is inactive and
  // end with the component.
  void Invoke(std::string_view name, float delay, std::function<void()> action);
  void InvokeRepeating(std::string_view name, float delay, float rate,
                       std::function<void()> action);
  void InvokeRealtime(std::string_view name, float delay, std::function<void()> action);
  void CancelInvoke();
  void CancelInvoke(std::string_view name);
  bool IsInvoking() const;
  bool IsInvoking(std::string_view name) const;

  // Routines end when the object is deactivated or destroyed.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

 private:
  friend class World;
  friend class GameObject;
  GameObject* owner_ = nullptr;
  uint64_t serial_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;  // in the world's per-frame lists
  bool destroyPending_ = false;
  size_t liveIndex_ = 0;
};

// Base for concrete components: gives them Clone() through their copy constructor.
template <typename Derived, typename Base = Component>
class Cloneable : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

}  // namespace pursuit
