#pragma once
// A scene object: name, tag, layer, active switch, place in the hierarchy, its
// transform and its components. Objects are owned by the world and reached from
// other code through ObjectRef / Ref<T>.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object_id.h"
#include "engine/core/transform.h"

namespace pursuit {

class World;

class GameObject {
 public:
  GameObject(World& world, ObjectId id, std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  std::string name;
  std::string tag = "Untagged";
  Transform transform;

  ObjectId id() const { return id_; }
  World& world() const { return *world_; }

  int layer() const { return layer_; }
  // Layers are 0..31; anything else is refused with a development-log line.
  void SetLayer(int layer);
  // Sets the layer on this object and every descendant.
  void SetLayerRecursively(int layer);

  bool activeSelf() const { return activeSelf_; }
  // Active itself and all its ancestors, and not a template.
  bool activeInHierarchy() const;
  void SetActive(bool on);

  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const { return children_; }
  // Keeps the world pose unless worldPositionStays is false. A parent that is this
  // object or one of its descendants is refused.
  void SetParent(GameObject* newParent, bool worldPositionStays = true);
  GameObject* FindChild(std::string_view childName) const;
  GameObject* root();

  template <typename T, typename... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component));
    return ref;
  }
  template <typename T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) return t;
    }
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) out.push_back(t);
    }
    return out;
  }
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (includeInactive || activeInHierarchy()) {
      if (T* t = GetComponent<T>()) return t;
    }
    for (const GameObject* child : children_) {
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <typename T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return;
    // Straight into `out`, so a caller reusing its list allocates nothing.
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) out.push_back(t);
    }
    for (const GameObject* child : children_) child->GetComponentsInChildren(out, includeInactive);
  }
  template <typename T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_) {
      if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  Component* FindComponentBySerial(uint64_t serial) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  bool isTemplate() const { return isTemplate_; }
  // Destroy() was called; the object goes at the end of the frame.
  bool destroyPending() const { return destroyPending_; }
  // Keeps this root object alive across scene loads.
  void DontDestroyOnLoad();
  bool persistent() const { return persistent_; }

 private:
  friend class World;
  friend class Transform;
  void Attach(std::unique_ptr<Component> component);
  void PropagateActivation(bool nowActive);

  World* world_;
  ObjectId id_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool isTemplate_ = false;
  bool persistent_ = false;
  bool destroyPending_ = false;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <typename T>
T* Component::GetComponent() const {
  return owner_ ? owner_->GetComponent<T>() : nullptr;
}

}  // namespace pursuit
