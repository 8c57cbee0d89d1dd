#pragma once
// Ref<T>: a reference to a scene object or one of its components that may be
// destroyed while referenced. It resolves to nullptr once its target is gone,
// the way game code tests an object for presence before use.
#include <cstdint>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace pursuit {

template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Set(target); }
  Ref(T& target) { Set(&target); }

  void Set(T* target) {
    if (!target) {
      object_ = {};
      serial_ = 0;
      return;
    }
    if constexpr (std::is_same_v<T, GameObject>) {
      object_ = target->id();
    } else {
      object_ = target->gameObject().id();
      serial_ = target->serial();
    }
  }

  T* get() const {
    World* world = World::current();
    if (!world || !object_.valid()) return nullptr;
    GameObject* go = world->Resolve(object_);
    if (!go) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>) {
      return go;
    } else {
      return static_cast<T*>(go->FindComponentBySerial(serial_));
    }
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const = default;
  bool operator==(const T* other) const { return get() == other; }

  ObjectId objectId() const { return object_; }
  uint64_t serial() const { return serial_; }

 private:
  friend class RefRemap;
  ObjectId object_{};
  uint64_t serial_ = 0;
};

using ObjectRef = Ref<GameObject>;

// Switches a referenced object on or off; nothing when it is gone.
inline void SetActive(const ObjectRef& ref, bool on) {
  if (GameObject* go = ref.get()) go->SetActive(on);
}

// Maps references from a template hierarchy to its fresh copy.
class RefRemap {
 public:
  void AddObject(ObjectId from, ObjectId to) { objects_[from] = to; }
  void AddComponent(uint64_t from, uint64_t to) { components_[from] = to; }

  template <typename T>
  void operator()(Ref<T>& ref) const {
    auto obj = objects_.find(ref.object_);
    if (obj == objects_.end()) return;  // points outside the copy: keep it
    if constexpr (std::is_same_v<T, GameObject>) {
      ref.object_ = obj->second;
    } else {
      auto comp = components_.find(ref.serial_);
      if (comp == components_.end()) return;
      ref.object_ = obj->second;
      ref.serial_ = comp->second;
    }
  }
  template <typename T>
  void operator()(std::vector<Ref<T>>& refs) const {
    for (auto& r : refs) (*this)(r);
  }

 private:
  std::unordered_map<ObjectId, ObjectId> objects_;
  std::unordered_map<uint64_t, uint64_t> components_;
};

}  // namespace pursuit
