#pragma once
// The tween system: owns every tween of a world and advances them from the world
// loop — physics-step tweens in each 0.02 s step, frame tweens by the scaled frame
// time and real-time tweens by the unscaled one after Update. It drops a tween as
// soon as its target object (or the component it is linked to) is destroyed, so a
// tween never writes into a freed object.
//
// Records live in fixed pages that never move, and a slot is only reused once no
// tween callback is running, so a callback may create, kill or complete tweens —
// its own included — at any time. Tweens made during a pass start in the next one.
// Running tweens allocate nothing per frame. A scene change ends the tweens that
// belong to no object; persistent objects keep theirs.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/object_id.h"
#include "engine/core/system.h"
#include "engine/tween/tween_handle.h"
#include "engine/tween/tween_record.h"

namespace pursuit {

class World;

class TweenSystem : public WorldSystem {
 public:
  // Serves the current world.
  TweenSystem();
  explicit TweenSystem(World& world);
  ~TweenSystem() override;
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  // A new playing tween towards `end` (start taken when it first runs). Custom
  // properties read and write through the record's get/set, filled in by the caller.
  TweenHandle Create(TweenValue value, TweenProperty property, ObjectId target, Vec4 end,
                     float duration);
  // The live record of a handle, or null.
  TweenRecord* Find(TweenHandle h);
  const TweenRecord* Find(TweenHandle h) const;

  // Controls; a dead handle does nothing.
  void Kill(TweenHandle h, bool complete = false);
  void Complete(TweenHandle h);
  void Play(TweenHandle h);
  void PlayForward(TweenHandle h);
  void PlayBackwards(TweenHandle h);
  void Pause(TweenHandle h);
  void Rewind(TweenHandle h);
  void Restart(TweenHandle h);
  void SetFrom(TweenHandle h, Vec4 from);

  // Every tween of an object (its target, or linked to it or one of its components).
  // Returns how many there were.
  int KillTarget(ObjectId target, bool complete = false);
  int CompleteTarget(ObjectId target);
  bool IsTweening(ObjectId target) const;
  int KillAll(bool complete = false);

  size_t activeCount() const { return live_; }
  // Room for n tweens without growing.
  void Reserve(size_t n);

  // Moves every playing tween of one kind by dt seconds (the world loop calls this).
  void Advance(TweenUpdate kind, float dt);

  void OnFixedStep() override;
  void OnFrame() override;
  void OnObjectDestroyed(GameObject& object) override;
  void OnComponentDestroyed(Component& component) override;
  // Tweens that belong to no object (no target, no link) cannot outlive the scene
  // whose code made them: their callbacks may point into it.
  void OnSceneUnloaded() override;

 private:
  static constexpr uint32_t kPageBits = 8;
  static constexpr uint32_t kPageSize = 1u << kPageBits;

  // Slots are freed only when no callback is running (busy_ == 0).
  struct Busy {
    explicit Busy(TweenSystem& s) : sys(s) { ++sys.busy_; }
    ~Busy();
    TweenSystem& sys;
  };

  TweenRecord& at(uint32_t i) { return pages_[i >> kPageBits][i & (kPageSize - 1)]; }
  const TweenRecord& at(uint32_t i) const { return pages_[i >> kPageBits][i & (kPageSize - 1)]; }
  bool Alive(uint32_t i, uint64_t serial) const;
  int FindIndex(TweenHandle h) const;
  void AddPage();
  // Takes the start value; false when the target is gone.
  bool Startup(TweenRecord& r);
  void Step(uint32_t i, float dt);
  // Writes the current value; kills the tween and returns false when the target is gone.
  bool Apply(uint32_t i);
  void FireUpdate(uint32_t i);
  // Completion: callback once, then discard when autoKill.
  void Finish(uint32_t i);
  void CompleteAt(uint32_t i);
  void KillAt(uint32_t i, bool complete);
  void Release(uint32_t i);
  void FlushReleases();

  World* world_;
  std::vector<std::unique_ptr<TweenRecord[]>> pages_;
  uint32_t used_ = 0;  // slots ever handed out (high-water mark)
  std::vector<uint32_t> free_;
  std::vector<uint32_t> pendingFree_;
  int busy_ = 0;
  size_t live_ = 0;
};

}  // namespace pursuit
