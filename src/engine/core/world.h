#pragma once
// The running application: scene objects, clocks, the random generator, timers,
// routines, scenes and the engine systems. One world is current at a time; the
// game's singletons resolve through it, so a test can build a whole world and
// throw it away.
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/routines.h"
#include "engine/core/scenes.h"
#include "engine/core/system.h"
#include "engine/core/time.h"
#include "engine/core/timers.h"

namespace pursuit {

class World {
 public:
  explicit World(uint64_t seed = 1);
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  ~World();

  // The world that is running; null outside one.
  static World* current();

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Random& random() { return random_; }
  const Random& random() const { return random_; }
  Timers& timers() { return timers_; }
  Routines& routines() { return routines_; }
  SceneRegistry& scenes() { return scenes_; }

  // --- objects -----------------------------------------------------------
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  // A template: never active, never found, copied by Instantiate. Templates
  // outlive scene loads.
  GameObject& CreateTemplate(std::string name);
  // Deep copy of `original` and all its children and components; references
  // inside the copy are re-pointed to the copy.
  GameObject* Instantiate(const GameObject& original, Vec3 position, Quat rotation,
                          GameObject* parent = nullptr);
  GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
  // Deferred to the end of the frame (or after `delay` seconds of game time).
  void Destroy(GameObject* object, float delay = 0.f);
  void Destroy(Component* component);
  GameObject* Resolve(ObjectId id) const;

  // Searches active scene objects (not templates); includeInactive widens that.
  GameObject* Find(std::string_view name, bool includeInactive = false) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  template <typename T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (const auto& slot : slots_) {
      GameObject* go = slot.object.get();
      if (!go || go->isTemplate() || go->destroyPending()) continue;
      if (!includeInactive && !go->activeInHierarchy()) continue;
      if (T* t = go->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  template <typename T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const auto& slot : slots_) {
      GameObject* go = slot.object.get();
      if (!go || go->isTemplate() || go->destroyPending()) continue;
      if (!includeInactive && !go->activeInHierarchy()) continue;
      for (T* t : go->GetComponents<T>()) out.push_back(t);
    }
    return out;
  }
  // Every live object, templates included, in slot order (for checksums and systems).
  template <typename Fn>
  void ForEachObject(Fn&& fn) const {
    for (const auto& slot : slots_) {
      if (slot.object) fn(*slot.object);
    }
  }
  size_t objectCount() const { return objectCount_; }
  // Objects made since the world began (copies included); never goes down.
  uint64_t objectsMade() const { return objectsMade_; }
  // Unique among every world the process makes, never 0: tells a world from
  // one made later at the same address.
  uint64_t serial() const { return serial_; }

  // --- singletons --------------------------------------------------------
  // Registers `self` as the instance of T. Returns false when a live instance
  // already exists; the caller then removes itself.
  template <typename T>
  bool ClaimInstance(T* self) {
    auto& slot = singletons_[std::type_index(typeid(T))];
    if (Component* existing = ResolveComponent(slot); existing && existing != self) return false;
    slot = {self->gameObject().id(), self->serial()};
    return true;
  }
  template <typename T>
  T* Instance() const {
    auto it = singletons_.find(std::type_index(typeid(T)));
    if (it == singletons_.end()) return nullptr;
    return static_cast<T*>(ResolveComponent(it->second));
  }

  // --- scenes --------------------------------------------------------------
  // Queues a scene change for the end of the frame; an unknown name is refused
  // with a platform-log line.
  bool LoadScene(const std::string& name);
  // Loads at once; for start-up and tests.
  bool LoadSceneNow(const std::string& name);
  const std::string& sceneName() const { return sceneName_; }
  bool quitRequested() const { return quitRequested_; }
  void Quit() { quitRequested_ = true; }

  // --- systems -------------------------------------------------------------
  template <typename T, typename... Args>
  T& AddSystem(Args&&... args) {
    auto sys = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *sys;
    systems_.push_back(std::move(sys));
    return ref;
  }
  // Many components ask for a system every frame: the answer is remembered per
  // type for this world (by its serial, never reused) until a system is added.
  template <typename T>
  T* system() const {
    struct Cached {
      uint64_t worldSerial = 0;
      size_t systemCount = 0;
      T* system = nullptr;
    };
    thread_local Cached cached;
    if (cached.worldSerial == serial_ && cached.systemCount == systems_.size()) return cached.system;
    T* found = nullptr;
    for (const auto& s : systems_) {
      if ((found = dynamic_cast<T*>(s.get()))) break;
    }
    cached = {serial_, systems_.size(), found};
    return found;
  }

  // --- the loop ------------------------------------------------------------
  // One rendered frame of `realDelta` seconds: starts, physics steps, Update,
  // timers and routines, LateUpdate, systems, then the deferred destroys and
  // scene change.
  void Frame(double realDelta);
  // Number of components that receive moments (for benchmarks and tests).
  size_t liveComponentCount() const;

 private:
  friend class GameObject;
  friend class Component;
  struct Slot {
    std::unique_ptr<GameObject> object;
    uint32_t generation = 1;
  };
  struct InstanceSlot {
    ObjectId object;
    uint64_t serial = 0;
  };

  GameObject& NewObject(std::string name);
  Component* ResolveComponent(const InstanceSlot& slot) const;
  GameObject* CopyHierarchy(const GameObject& original, GameObject* parent, class RefRemap& remap,
                            std::vector<Component*>& created);

  // Moments bookkeeping, called by GameObject and Component.
  void ComponentAttached(Component& c);
  void ActivateComponent(Component& c);
  void DeactivateComponent(Component& c);
  void RunStarts();
  template <typename Fn>
  void ForEachLive(Fn&& fn);

  void Sweep();
  void DestroyNow(GameObject& object);
  void DestroyComponentNow(Component& c);
  void FreeObject(GameObject& object);
  void UnloadScene();

  Time time_;
  Random random_;
  Timers timers_;
  Routines routines_;
  SceneRegistry scenes_;
  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  size_t objectCount_ = 0;
  uint64_t objectsMade_ = 0;
  uint64_t nextSerial_ = 1;
  std::vector<Component*> live_;
  size_t liveHoles_ = 0;
  std::vector<Component*> startQueue_;
  std::vector<ObjectId> destroyQueue_;
  std::vector<std::pair<double, ObjectId>> delayedDestroys_;
  std::vector<Component*> componentDestroyQueue_;
  // What Sweep works through, kept for their room (see Sweep).
  std::vector<ObjectId> sweptObjects_;
  std::vector<Component*> sweptComponents_;
  bool sweeping_ = false;
  std::unordered_map<std::type_index, InstanceSlot> singletons_;
  std::vector<std::unique_ptr<WorldSystem>> systems_;
  const uint64_t serial_;  // unique among every world the process makes
  // Snapshots of child ids while activation walks a hierarchy (GameObject).
  std::vector<ObjectId> activationStack_;
  std::string sceneName_;
  std::string pendingScene_;
  bool quitRequested_ = false;
  World* previous_ = nullptr;
};

}  // namespace pursuit
