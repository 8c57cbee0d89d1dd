#pragma once
// One tween as the tween system stores it. Game code never holds a record: it
// holds a TweenHandle and the system finds the record from it.
//
// Time model: `position` is the seconds played into the loops (delay excluded),
// from 0 to duration × loops. The value is a pure function of the position, so
// jumping (complete, rewind), long frames and playing backwards all agree.
#include <cstdint>
#include <functional>

#include "engine/core/math.h"
#include "engine/core/object_id.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_types.h"

namespace pursuit {

class World;

// What kind of value moves. Every kind is kept in a Vec4 (a quaternion as x, y, z, w).
enum class TweenValue : uint8_t { None, Float, Vec3, Vec4, Quat };

// Where the value goes: through the record's getter and setter, or straight into
// the target object's transform (no callback, nothing captured).
enum class TweenProperty : uint8_t {
  Custom,
  Position,
  LocalPosition,
  LocalScale,
  EulerAngles,       // world rotation as Euler degrees, the shortest way round per axis
  LocalEulerAngles,  // local rotation, likewise
};

struct TweenRecord {
  uint64_t serial = 0;  // 0: free slot
  bool killed = false;  // waits for its slot to be freed

  TweenValue value = TweenValue::None;
  TweenProperty property = TweenProperty::Custom;
  uint8_t axisMask = 0b111;  // Vec3 transform properties: the axes written
  Ease ease = Ease::Linear;
  LoopType loopType = LoopType::Restart;
  TweenUpdate update = TweenUpdate::Frame;
  int loops = 1;  // -1: endless
  float duration = 0.f;
  float delay = 0.f;

  // State.
  double position = 0.0;
  float delayLeft = 0.f;
  bool started = false;  // start value taken
  bool playing = true;
  bool completed = false;
  bool backwards = false;
  bool autoKill = true;
  bool hasFrom = false;  // start value given rather than read

  Vec4 start{0.f};
  Vec4 end{0.f};

  // What the tween belongs to: killed with it, found by kill-all for it.
  ObjectId target{};
  ObjectId linkObject{};
  uint64_t linkSerial = 0;  // a component it dies with (0: none)

  std::function<Vec4()> get;
  std::function<void(const Vec4&)> set;
  std::function<void()> onUpdate;
  std::function<void()> onComplete;

  bool endless() const { return loops < 0; }
  // Seconds from start to end over all loops; endless tweens never end.
  double totalDuration() const;
  int completedLoops() const;
  // Share of the way played: of all loops, or of the current loop when endless.
  float percent() const;
};

// The value the tween has at `position`.
Vec4 EvaluateTween(const TweenRecord& r, double position);
// Reads the current value of the target (what a tween without From starts from).
// False when the target object is gone.
bool ReadTween(World& world, const TweenRecord& r, Vec4& out);
// Writes a value into the target; false when the target object is gone.
bool WriteTween(World& world, const TweenRecord& r, const Vec4& v);

}  // namespace pursuit
