/*
 * Owns the scene objects, drives their components through each frame and takes them apart again.
 * Objects live in reusable slots addressed by index and generation, so an old id resolves to null
 * instead of to the slot's next tenant. Components become live through ActivateComponent, get
 * their Start from RunStarts and are then visited by ForEachLive. Destroy only flags and queues;
 * Sweep does the removal near the end of Frame, before a queued scene change. Removal during a
 * pass leaves null holes in live_, which Sweep closes.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <atomic>

#include "engine/core/log.h"
#include "engine/core/ref.h"

namespace pursuit {
namespace {
World* gCurrent = nullptr;
std::atomic<uint64_t> gWorldsMade{0};
}  // namespace

// Worlds nest like a stack: the new one becomes current and remembers the one before it, which the
// destructor puts back. The counter is raised before it is read, so the first serial is 1.
World::World(uint64_t seed) : random_(seed), serial_(++gWorldsMade), previous_(gCurrent) {
  gCurrent = this;
}

World::~World() {
  // Tear down in an order where every moment still finds a world to talk to.
  routines_.StopAll();
  // What was queued first, while the objects of queued components still exist
  // (a component that removed itself on waking, in a world torn down before its
  // next frame).
  Sweep();
  // Only roots are started here, since DestroyNow takes the children along.
  for (auto& slot : slots_) {
    if (slot.object && !slot.object->parent_) DestroyNow(*slot.object);
  }
  // Destroy handlers may have queued more. The systems must still exist here, because DestroyNow
  // and DestroyComponentNow notify them.
  Sweep();
  systems_.clear();
  if (gCurrent == this) gCurrent = previous_;
}

World* World::current() { return gCurrent; }

// --- objects -----------------------------------------------------------------

GameObject& World::NewObject(std::string name) {
  // A freed slot is used before the list grows. Its generation was already raised by FreeObject,
  // so ids of the former object don't match the new one. Objects are held by pointer, so growing
  // slots_ doesn't move them.
  uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
    // Every slot may be free at once one day: the room is taken now, while
    // objects are being made, not in a later frame that only destroys.
    freeSlots_.reserve(slots_.capacity());
    destroyQueue_.reserve(slots_.capacity());
    sweptObjects_.reserve(slots_.capacity());
  }
  Slot& slot = slots_[index];
  slot.object =
      std::make_unique<GameObject>(*this, ObjectId{index, slot.generation}, std::move(name));
  ++objectCount_;
  ++objectsMade_;
  return *slot.object;
}

GameObject& World::CreateObject(std::string name, GameObject* parent) {
  GameObject& go = NewObject(std::move(name));
  if (parent) go.SetParent(parent, false);
  return go;
}

GameObject& World::CreateTemplate(std::string name) {
  GameObject& go = NewObject(std::move(name));
  go.isTemplate_ = true;
  // Keeps UnloadScene from queueing the template with the scene's other roots.
  go.persistent_ = true;
  return go;
}

GameObject* World::Resolve(ObjectId id) const {
  if (!id.valid() || id.index >= slots_.size()) return nullptr;
  const Slot& slot = slots_[id.index];
  // Say slot 4 held generation 1 and was freed: it is now at 2, so an id of {4, 1} gives null even
  // if a new object sits there.
  if (slot.generation != id.generation) return nullptr;
  return slot.object.get();
}

Component* World::ResolveComponent(const InstanceSlot& slot) const {
  GameObject* go = Resolve(slot.object);
  return go ? go->FindComponentBySerial(slot.serial) : nullptr;
}

// Copies depth first without running Awake or OnEnable: children are linked directly, not through
// SetParent, and components skip ComponentAttached, so serials are handed out here. The template
// and persistent flags aren't copied. The remap collects old and new ids for the caller, which
// must apply it to everything in `created` before activating the copy.
GameObject* World::CopyHierarchy(const GameObject& original, GameObject* parent, RefRemap& remap,
                                 std::vector<Component*>& created) {
  GameObject& copy = NewObject(original.name);
  copy.tag = original.tag;
  copy.layer_ = original.layer_;
  copy.activeSelf_ = original.activeSelf_;
  copy.transform.SetLocalPosition(original.transform.localPosition());
  copy.transform.SetLocalRotation(original.transform.localRotation());
  copy.transform.SetLocalScale(original.transform.localScale());
  copy.parent_ = parent;
  if (parent) parent->children_.push_back(&copy);
  remap.AddObject(original.id(), copy.id());
  for (const auto& c : original.components_) {
    if (c->destroyPending_) continue;
    std::unique_ptr<Component> clone = c->Clone();
    clone->owner_ = &copy;
    clone->serial_ = nextSerial_++;
    remap.AddComponent(c->serial_, clone->serial_);
    created.push_back(clone.get());
    copy.components_.push_back(std::move(clone));
  }
  for (const GameObject* child : original.children_) {
    if (!child->destroyPending_) CopyHierarchy(*child, &copy, remap, created);
  }
  return &copy;
}

GameObject* World::Instantiate(const GameObject& original, GameObject* parent) {
  RefRemap remap;
  std::vector<Component*> created;
  GameObject* root = CopyHierarchy(original, nullptr, remap, created);
  // Waits for the full copy, since a component may refer to an object that is copied after it.
  for (Component* c : created) c->RemapRefs(remap);
  if (parent) root->SetParent(parent, false);
  // The moments run only once the whole copy exists and points at itself.
  if (root->activeInHierarchy()) root->PropagateActivation(true);
  return root;
}

GameObject* World::Instantiate(const GameObject& original, Vec3 position, Quat rotation,
                               GameObject* parent) {
  RefRemap remap;
  std::vector<Component*> created;
  GameObject* root = CopyHierarchy(original, nullptr, remap, created);
  for (Component* c : created) c->RemapRefs(remap);
  if (parent) root->SetParent(parent, false);
  // The pose is in world space, so it is written after the parent is attached, and before
  // activation so that Awake already sees it.
  root->transform.SetPositionAndRotation(position, rotation);
  if (root->activeInHierarchy()) root->PropagateActivation(true);
  return root;
}

void World::Destroy(GameObject* object, float delay) {
  if (!object || object->destroyPending_) return;
  if (delay > 0.f) {
    // Kept by id and not flagged, so the object stays findable until then and may be destroyed
    // earlier by other means. At time 10 a delay of 2 falls due in the first frame whose time
    // reaches 12.
    delayedDestroys_.emplace_back(time_.time() + delay, object->id());
    return;
  }
  // Hides the object from the searches at once and makes a second Destroy do nothing; its
  // components still get their moments until Sweep.
  object->destroyPending_ = true;
  destroyQueue_.push_back(object->id());
}

void World::Destroy(Component* component) {
  if (!component || component->destroyPending_) return;
  component->destroyPending_ = true;
  // Queued by pointer, not id, which is why Sweep handles components before it frees objects in
  // the same pass.
  componentDestroyQueue_.push_back(component);
}

GameObject* World::Find(std::string_view name, bool includeInactive) const {
  // Goes in slot order, which stops matching creation order once slots are reused.
  for (const auto& slot : slots_) {
    const GameObject* go = slot.object.get();
    if (!go || go->isTemplate_ || go->destroyPending_ || go->name != name) continue;
    if (includeInactive || go->activeInHierarchy()) return slot.object.get();
  }
  return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
  for (const auto& slot : slots_) {
    const GameObject* go = slot.object.get();
    if (go && !go->isTemplate_ && !go->destroyPending_ && go->tag == tag && go->activeInHierarchy())
      return slot.object.get();
  }
  return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (const auto& slot : slots_) {
    GameObject* go = slot.object.get();
    if (go && !go->isTemplate_ && !go->destroyPending_ && go->tag == tag && go->activeInHierarchy())
      out.push_back(go);
  }
  return out;
}

// --- moments -------------------------------------------------------------------

void World::ComponentAttached(Component& c) {
  // Must precede activation: a component that calls ClaimInstance in Awake is registered under
  // this serial.
  c.serial_ = nextSerial_++;
  if (c.owner_->activeInHierarchy()) ActivateComponent(c);
}

// Brings a component as far as its state allows. Awake runs once in its life, even when it is
// disabled; OnEnable runs each time it becomes live; Start is left to RunStarts.
void World::ActivateComponent(Component& c) {
  if (c.destroyPending_) return;
  if (!c.awoken_) {
    // Set before the call, so an activation started from inside Awake doesn't run it again.
    c.awoken_ = true;
    c.Awake();
    // Awake may deactivate the object, disable or destroy the component.
    if (c.destroyPending_ || !c.owner_->activeInHierarchy()) return;
  }
  // live_ may already be true here if Awake switched the object off and on, which activates the
  // component in a nested call.
  if (!c.enabled_ || c.live_ || c.owner_->destroyPending_) return;
  c.live_ = true;
  c.liveIndex_ = live_.size();
  live_.push_back(&c);
  c.OnEnable();
  // Enabling twice before the first Start queues the component twice; RunStarts checks started_,
  // so Start still runs once.
  if (!c.started_) startQueue_.push_back(&c);
}

void World::DeactivateComponent(Component& c) {
  if (!c.live_) return;
  c.live_ = false;
  // A hole instead of an erase keeps the other components' liveIndex_ right and lets a running
  // ForEachLive go on by index.
  live_[c.liveIndex_] = nullptr;
  ++liveHoles_;
  c.OnDisable();
}

void World::RunStarts() {
  // Start may create objects whose components also need their Start.
  for (size_t i = 0; i < startQueue_.size(); ++i) {
    Component* c = startQueue_[i];
    // A component switched off before its Start is dropped here with started_ still false, so
    // ActivateComponent queues it again when it returns.
    if (c && c->live_ && !c->started_) {
      c->started_ = true;
      c->Start();
    }
  }
  startQueue_.clear();
}

template <typename Fn>
void World::ForEachLive(Fn&& fn) {
  // Components made during the pass wait for the next one; removed ones are holes.
  const size_t n = live_.size();
  // Indexed because a callback may add components and make live_ reallocate. Only Sweep shrinks
  // the list, and Frame calls it after its passes.
  for (size_t i = 0; i < n; ++i) {
    if (Component* c = live_[i]; c && c->started_) fn(*c);
  }
}

size_t World::liveComponentCount() const { return live_.size() - liveHoles_; }

// --- the loop --------------------------------------------------------------------

void World::Frame(double realDelta) {
  const int steps = time_.BeginFrame(realDelta);
  // Comes first because ForEachLive skips components that haven't started. One made during Update
  // therefore gets no LateUpdate this frame and starts in the next.
  RunStarts();
  for (int i = 0; i < steps; ++i) {
    time_.BeginFixedStep();
    ForEachLive([](Component& c) { c.FixedUpdate(); });
    for (auto& s : systems_) s->OnFixedStep();
    routines_.Resume(time_.time(), time_.realTime(), true);
    time_.EndFixedStep();
    // Lets components made in this step join the next step, or Update after the last one.
    RunStarts();
  }
  ForEachLive([](Component& c) { c.Update(); });
  timers_.Run(*this, time_.time(), time_.realTime());
  routines_.Resume(time_.time(), time_.realTime(), false);
  for (auto& s : systems_) s->OnFrame();
  ForEachLive([](Component& c) { c.LateUpdate(); });
  for (auto& s : systems_) s->OnLateFrame();

  if (!delayedDestroys_.empty()) {
    const double now = time_.time();
    for (auto& [due, id] : delayedDestroys_) {
      if (due <= now) {
        // Called without a delay, so it adds nothing to the list being walked. An object that is
        // already gone resolves to null and is ignored. The emptied id marks the entry for removal
        // below.
        Destroy(Resolve(id));
        id = {};
      }
    }
    std::erase_if(delayedDestroys_, [](const auto& d) { return !d.second.valid(); });
  }
  Sweep();
  if (!pendingScene_.empty()) {
    // Taken out before loading, so a LoadScene call made while this scene is being built stays
    // queued for the next frame.
    std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    LoadSceneNow(name);
  }
}

// --- destruction -----------------------------------------------------------------

void World::Sweep() {
  // A destroy handler may destroy more; keep going until nothing is queued. The
  // queues trade places with kept lists, so both keep their room and a frame
  // that destroys something allocates nothing (a sweep started from inside a
  // handler uses lists of its own).
  const bool outer = !sweeping_;
  sweeping_ = true;
  std::vector<Component*> ownComps;
  std::vector<ObjectId> ownObjects;
  std::vector<Component*>& comps = outer ? sweptComponents_ : ownComps;
  std::vector<ObjectId>& objects = outer ? sweptObjects_ : ownObjects;
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    // Without this clear the swap would hand the previous round's components, already destroyed,
    // back to the queue.
    comps.clear();
    comps.swap(componentDestroyQueue_);
    for (Component* c : comps) {
      // Skip components whose object goes as a whole below.
      if (!c->owner_->destroyPending_) DestroyComponentNow(*c);
    }
    objects.clear();
    objects.swap(destroyQueue_);
    for (ObjectId id : objects) {
      // An id queued twice, or a child that went with its parent, no longer resolves and is
      // skipped.
      if (GameObject* go = Resolve(id)) DestroyNow(*go);
    }
  }
  comps.clear();
  objects.clear();
  if (outer) sweeping_ = false;
  // Closes the holes in order: with A, null, B in the list, B moves from index 2 to 1 and its
  // liveIndex_ follows.
  if (liveHoles_ > 0) {
    size_t out = 0;
    for (Component* c : live_) {
      if (!c) continue;
      c->liveIndex_ = out;
      live_[out++] = c;
    }
    live_.resize(out);
    liveHoles_ = 0;
  }
}

// Runs OnDisable if live, then OnDestroy if Awake ever ran. Timers and routines are dropped after
// the handlers, so what those started goes too. The erase comes last because it frees the
// component.
void World::DestroyComponentNow(Component& c) {
  GameObject& owner = *c.owner_;
  DeactivateComponent(c);
  if (c.awoken_) c.OnDestroy();
  timers_.Cancel(c);
  routines_.StopOwner(c.serial_);
  for (auto& s : systems_) s->OnComponentDestroyed(c);
  // Nulled, not erased, because RunStarts may be walking this queue by index.
  std::replace(startQueue_.begin(), startQueue_.end(), &c, static_cast<Component*>(nullptr));
  auto& list = owner.components_;
  list.erase(std::remove_if(list.begin(), list.end(),
                            [&](const std::unique_ptr<Component>& p) { return p.get() == &c; }),
             list.end());
}

void World::DestroyNow(GameObject& object) {
  // Also set for children that were never queued; from here ActivateComponent refuses to make
  // their components live.
  object.destroyPending_ = true;
  // Children first, as a hierarchy comes apart from its leaves.
  while (!object.children_.empty()) DestroyNow(*object.children_.back());
  // All components are disabled before the first OnDestroy runs.
  for (auto& c : object.components_) DeactivateComponent(*c);
  for (auto& c : object.components_) {
    if (c->awoken_) c->OnDestroy();
    timers_.Cancel(*c);
    routines_.StopOwner(c->serial_);
    std::replace(startQueue_.begin(), startQueue_.end(), c.get(), static_cast<Component*>(nullptr));
  }
  for (auto& s : systems_) s->OnObjectDestroyed(object);
  if (object.parent_) {
    auto& siblings = object.parent_->children_;
    // Shortens the parent's children_, which is what ends the parent's loop over its children
    // above.
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &object), siblings.end());
    object.parent_ = nullptr;
  }
  FreeObject(object);
}

void World::FreeObject(GameObject& object) {
  const ObjectId id = object.id();
  Slot& slot = slots_[id.index];
  // Moved to a local so that the slot is empty and the old id stale before the object's destructor
  // runs on return.
  std::unique_ptr<GameObject> dying = std::move(slot.object);
  ++slot.generation;
  // After wrapping round, 0 is skipped; slots start at 1, so none ever carries generation 0.
  if (slot.generation == 0) slot.generation = 1;
  freeSlots_.push_back(id.index);
  --objectCount_;
}

// --- scenes ------------------------------------------------------------------------

bool World::LoadScene(const std::string& name) {
  if (!scenes_.Has(name)) {
    log::Platform("LoadScene: no scene is named \"{}\"", name);
    return false;
  }
  // A later call in the same frame replaces the earlier name.
  pendingScene_ = name;
  return true;
}

void World::UnloadScene() {
  for (auto& slot : slots_) {
    GameObject* go = slot.object.get();
    // Children follow their root whatever their own flag says, so a persistent root keeps its
    // whole hierarchy.
    if (go && !go->parent_ && !go->persistent_) {
      go->destroyPending_ = true;
      destroyQueue_.push_back(go->id());
    }
  }
  Sweep();
  for (auto& s : systems_) s->OnSceneUnloaded();
}

bool World::LoadSceneNow(const std::string& name) {
  const SceneRegistry::Builder* builder = scenes_.Find(name);
  if (!builder) {
    log::Platform("LoadScene: no scene is named \"{}\"", name);
    return false;
  }
  // The old scene comes down while sceneName_ still holds its name. The new name and the reset
  // scene time are in place before the systems and the builder run. An unknown name returned
  // above, leaving the current scene untouched.
  UnloadScene();
  sceneName_ = name;
  time_.ResetSceneTime();
  for (auto& s : systems_) s->OnSceneLoaded(name);
  (*builder)(*this);
  log::Dev("scene \"{}\" loaded with {} objects", name, objectCount_);
  return true;
}

}  // namespace pursuit
