#pragma once
// TweenHandle: what game code keeps of a running tween (a component's `myTween`).
// It names the tween by slot and serial, so once the tween is gone (completed and
// discarded, killed, or its object destroyed) every call on it is a safe no-op and
// every query answers "not running". A handle is a plain value: a component
// copied from a template copies it too, so components start their tweens when
// they become active rather than keeping a template's. The setters return the handle so a tween is
// built in one chain:
//
//   myTween = Tweens::LocalMoveY(transform(), 4.f, 2.f)
//                 .SetEase(Ease::OutSine).SetLoops(-1, LoopType::Yoyo)
//                 .SetUpdate(TweenUpdate::RealTime).OnComplete([this] { Done(); });
#include <cstdint>
#include <functional>

#include "engine/core/math.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_types.h"

namespace pursuit {

class Component;
class GameObject;
class TweenSystem;
struct TweenRecord;

class TweenHandle {
 public:
  TweenHandle() = default;
  TweenHandle(uint32_t index, uint64_t serial) : index_(index), serial_(serial) {}

  // --- settings ---------------------------------------------------------------
  TweenHandle& SetEase(Ease ease);
  // count -1 (or any negative) loops forever; 0 counts as 1.
  TweenHandle& SetLoops(int count, LoopType type = LoopType::Restart);
  // Seconds before the first loop; only before the tween has moved.
  TweenHandle& SetDelay(float seconds);
  TweenHandle& SetUpdate(TweenUpdate update);
  // true (the default): discarded when it completes. false: it stays, and can be
  // rewound and played again.
  TweenHandle& SetAutoKill(bool on);
  TweenHandle& OnComplete(std::function<void()> fn);
  TweenHandle& OnUpdate(std::function<void()> fn);
  // The tween dies with this component or object (and is never called after it).
  TweenHandle& SetLink(const Component& owner);
  TweenHandle& SetLink(const GameObject& owner);
  // The object a getter/setter tween belongs to, for kill-all and for dying with it.
  // Transform tweens already belong to their transform's object.
  TweenHandle& SetTarget(const GameObject& target);
  // Starts from this value instead of the current one, and jumps there at once.
  TweenHandle& From(float v);
  TweenHandle& From(Vec3 v);
  TweenHandle& From(Vec4 v);
  TweenHandle& From(Quat q);
  TweenHandle& Pause();

  // --- controls ---------------------------------------------------------------
  // complete: first jump to the end value and fire completion.
  void Kill(bool complete = false);
  // To the end value (of all loops; of the current loop when endless), fires
  // completion once, and discards the tween when autoKill is on.
  void Complete();
  // Resumes in the current direction; nothing once completed.
  void Play();
  void PlayForward();
  // Plays back towards the start value and stops there (no completion).
  void PlayBackwards();
  // Back to the start value (delay included) and paused.
  void Rewind();
  // Rewind and play.
  void Restart();

  // --- queries ----------------------------------------------------------------
  // The tween exists (it may be paused, or completed with autoKill off).
  bool IsActive() const;
  bool IsPlaying() const;
  bool IsComplete() const;
  bool IsBackwards() const;
  // Seconds played over all loops, delay excluded.
  float Elapsed() const;
  // 0..1 of all loops; of the current loop when endless.
  float ElapsedPercentage() const;
  int CompletedLoops() const;

  uint32_t index() const { return index_; }
  uint64_t serial() const { return serial_; }
  explicit operator bool() const { return IsActive(); }
  friend bool operator==(const TweenHandle&, const TweenHandle&) = default;

 private:
  TweenRecord* record() const;
  TweenSystem* system() const;

  uint32_t index_ = 0;
  uint64_t serial_ = 0;  // 0 never names a tween
};

}  // namespace pursuit
