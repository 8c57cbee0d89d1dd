/*
 * Keeps the object tree and turns changes in it into activation events. SetActive and SetParent
 * work out whether the object's activity in the hierarchy really changes, and only then call
 * PropagateActivation, which tells the world's systems first, then the components, then the
 * children. An object owns its components, while parent and child links are plain pointers that
 * SetParent changes together.
 */
#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace pursuit {

GameObject::GameObject(World& world, ObjectId id, std::string objectName)
    : name(std::move(objectName)), transform(*this), world_(&world), id_(id) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    log::Dev("SetLayer: {} is not a layer (0..31) on \"{}\"", layer, name);
    return;
  }
  layer_ = layer;
}

void GameObject::SetLayerRecursively(int layer) {
  SetLayer(layer);
  for (GameObject* child : children_) child->SetLayerRecursively(layer);
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_) {
    if (!o->activeSelf_ || o->isTemplate_) return false;
  }
  return true;
}

void GameObject::SetActive(bool on) {
  if (activeSelf_ == on) return;
  // Under an inactive parent the switch changes nothing yet; it is read when the parent comes on
  // and passes the change down to its children.
  const bool parentActive = !parent_ || parent_->activeInHierarchy();
  activeSelf_ = on;
  if (parentActive && !isTemplate_ && !destroyPending_) PropagateActivation(on);
}

void GameObject::PropagateActivation(bool nowActive) {
  // Only called where this object's hierarchy activity really changes.
  for (auto& s : world_->systems_) s->OnObjectActivation(*this, nowActive);
  if (nowActive) {
    // Goes by index and reads the size each round, because a handler may add components and make
    // the vector move its storage.
    for (size_t i = 0; i < components_.size(); ++i) {
      world_->ActivateComponent(*components_[i]);
      if (!activeInHierarchy()) return;  // a component switched us off again
    }
  } else {
    for (auto& c : components_) {
      world_->DeactivateComponent(*c);
      world_->routines_.StopOwner(c->serial_);
    }
  }
  // Children may come and go in a handler; walk a snapshot of ids. The snapshot
  // lives on the world's stack (nested calls push above it and pop back), so
  // switching pooled objects on and off allocates nothing once it has grown.
  std::vector<ObjectId>& stack = world_->activationStack_;
  const size_t base = stack.size();
  for (GameObject* child : children_) stack.push_back(child->id_);
  const size_t end = stack.size();
  // With 5 ids left by outer calls, three children take places 5 to 7, and the final resize(5)
  // restores the outer calls' view. Indices stay good when a nested call makes the stack grow.
  for (size_t i = base; i < end; ++i) {
    GameObject* child = world_->Resolve(stack[i]);
    // Skips a child that a handler destroyed or moved elsewhere, and one whose own switch is off,
    // since its activity does not change.
    if (child && child->parent_ == this && child->activeSelf_) child->PropagateActivation(nowActive);
  }
  stack.resize(base);
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  // A cycle would make each walk up the parent links endless, so it is refused before anything is
  // touched.
  for (const GameObject* p = newParent; p; p = p->parent_) {
    if (p == this) {
      log::Dev("SetParent: \"{}\" cannot become a child of its own descendant", name);
      return;
    }
  }
  // Activity and world pose depend on the parent, so they are read before the link changes.
  const bool wasActive = activeInHierarchy();
  const Vec3 worldPos = transform.position();
  const Quat worldRot = transform.rotation();
  const Vec3 worldScale = transform.lossyScale();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = newParent;
  if (newParent) {
    newParent->children_.push_back(this);
    persistent_ = false;
  }
  if (worldPositionStays) {
    transform.SetPositionAndRotation(worldPos, worldRot);
    const Vec3 parentScale = newParent ? newParent->transform.lossyScale() : kVecOne;
    // World scale 6 under a parent of scale 3 gives local scale 2. The floor prevents division by
    // zero under a parent scaled to nothing.
    transform.SetLocalScale(worldScale / glm::max(parentScale, Vec3(1e-9f)));
  } else {
    ++transform.version_;
  }
  const bool nowActive = activeInHierarchy();
  if (wasActive != nowActive && !destroyPending_) PropagateActivation(nowActive);
}

GameObject* GameObject::FindChild(std::string_view childName) const {
  // Direct children win over deeper ones; after that each subtree is searched in turn.
  for (GameObject* child : children_) {
    if (child->name == childName) return child;
  }
  for (GameObject* child : children_) {
    if (GameObject* found = child->FindChild(childName)) return found;
  }
  return nullptr;
}

GameObject* GameObject::root() {
  GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

Component* GameObject::FindComponentBySerial(uint64_t serial) const {
  for (const auto& c : components_) {
    if (c->serial_ == serial) return c.get();
  }
  return nullptr;
}

void GameObject::DontDestroyOnLoad() {
  if (parent_) {
    log::Dev("DontDestroyOnLoad: \"{}\" is not a root object", name);
    return;
  }
  persistent_ = true;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  // The owner is set before the world hears of the component, because world() and transform() go
  // through it.
  component->owner_ = this;
  Component& c = *component;
  components_.push_back(std::move(component));
  world_->ComponentAttached(c);
}

}  // namespace pursuit
