/*
 * Turns a tween's position into a value and carries values between records and their targets.
 * EvaluateTween asks Locate for the loop and the eased share within it, then blends start and end
 * from those two. ReadTween fetches the value a tween starts from and WriteTween stores the
 * blended one, through the callbacks for Custom or into the transform otherwise. The record is
 * only read here; its state is changed by the tween system.
 */
#include "engine/tween/tween_record.h"

#include <cmath>
#include <limits>

#include "engine/core/world.h"

namespace pursuit {
namespace {

// The constructor takes w first while the Vec4 keeps it last, so both conversions must reorder the
// same way.
Quat ToQuat(const Vec4& v) { return Quat(v.w, v.x, v.y, v.z); }
Vec4 FromQuat(const Quat& q) { return Vec4(q.x, q.y, q.z, q.w); }

// Loop index and the eased share of the change within that loop.
struct LoopPoint {
  int loop = 0;
  float eased = 0.f;
};

// With 2 s loops, position 2.5 lies in loop 1 at share 0.25; Yoyo turns that into 0.75 because
// loop 1 is odd.
LoopPoint Locate(const TweenRecord& r, double position) {
  LoopPoint p;
  const double d = r.duration;
  double within;
  if (d <= 0.0) {
    // A zero-length tween is always at its end.
    p.loop = r.endless() ? 0 : r.loops - 1;
    within = 1.0;
  } else if (!r.endless() && position >= d * r.loops) {
    // Without this case, position 6 of three 2 s loops would land at the start of a fourth loop
    // instead of the end of the third.
    p.loop = r.loops - 1;
    within = 1.0;
  } else if (r.endless() && r.completed) {
    // An endless tween completed by hand rests at the end of the loop it was in.
    const double k = std::max(1.0, std::ceil(position / d));
    // Position 4 of 2 s loops gives k = 2, so loop 1 at its end, not loop 2 at its start. The cap
    // comes before the cast because converting an out-of-range double to int is undefined.
    p.loop =
        static_cast<int>(std::min(k - 1.0, static_cast<double>(std::numeric_limits<int>::max())));
    within = 1.0;
  } else {
    const double k = std::floor(std::max(0.0, position) / d);
    p.loop = static_cast<int>(std::min(k, static_cast<double>(std::numeric_limits<int>::max())));
    within = (std::max(0.0, position) - k * d) / d;
  }
  // Mirrored before easing, so the way back retraces the same curve.
  if (r.loopType == LoopType::Yoyo && (p.loop % 2) == 1) within = 1.0 - within;
  p.eased = EvaluateEase(r.ease, static_cast<float>(within));
  return p;
}

}  // namespace

double TweenRecord::totalDuration() const {
  if (endless()) return std::numeric_limits<double>::infinity();
  return static_cast<double>(duration) * loops;
}

int TweenRecord::completedLoops() const {
  // A zero length cannot be divided by, so the completed flag decides; max turns an endless count
  // of -1 into 1.
  if (duration <= 0.f) return completed ? std::max(loops, 1) : 0;
  const double k = std::floor(position / duration);
  const int done =
      static_cast<int>(std::min(k, static_cast<double>(std::numeric_limits<int>::max())));
  return endless() ? done : std::min(done, loops);
}

float TweenRecord::percent() const {
  if (duration <= 0.f) return completed ? 1.f : 0.f;
  if (endless()) {
    const double d = duration;
    // At position 5 with 2 s loops this gives 0.5; with four finite loops the line below gives 5 /
    // 8 = 0.625.
    return static_cast<float>((position - std::floor(position / d) * d) / d);
  }
  return static_cast<float>(std::min(1.0, position / totalDuration()));
}

Vec4 EvaluateTween(const TweenRecord& r, double position) {
  const LoopPoint p = Locate(r, position);
  const float carried = r.loopType == LoopType::Incremental ? static_cast<float>(p.loop) : 0.f;
  if (r.value == TweenValue::Quat) {
    const Quat a = ToQuat(r.start);
    const Quat b = ToQuat(r.end);
    Quat base = a;
    // The turn that takes start to end when applied from the left, so step * base is always one
    // loop further on.
    const Quat step = glm::normalize(b * glm::inverse(a));
    if (carried > 0.f) {
      // Each finished loop has turned the start by one more step.
      const float angle = glm::angle(step);
      // For a near-zero angle the axis is meaningless, and the base can stay as it is.
      if (angle > 1e-6f)
        base = glm::normalize(glm::angleAxis(angle * carried, glm::axis(step)) * a);
    }
    return FromQuat(glm::normalize(glm::slerp(base, step * base, p.eased)));
  }
  const Vec4 change = r.end - r.start;
  // Incremental from 0 to 10, halfway through loop 2, gives 0 + 10 * (2 + 0.5) = 25.
  return r.start + change * (carried + p.eased);
}

bool ReadTween(World& world, const TweenRecord& r, Vec4& out) {
  if (r.property == TweenProperty::Custom) {
    // Without a getter the start is zero and still counts as read, which lets a plain wait start.
    out = r.get ? r.get() : Vec4(0.f);
    return true;
  }
  GameObject* go = world.Resolve(r.target);
  if (!go) return false;
  const Transform& t = go->transform;
  switch (r.property) {
    case TweenProperty::Position:
      out = Vec4(t.position(), 0.f);
      break;
    case TweenProperty::LocalPosition:
      out = Vec4(t.localPosition(), 0.f);
      break;
    case TweenProperty::LocalScale:
      out = Vec4(t.localScale(), 0.f);
      break;
    case TweenProperty::EulerAngles:
      out = Vec4(t.eulerAngles(), 0.f);
      break;
    case TweenProperty::LocalEulerAngles:
      out = Vec4(t.localEulerAngles(), 0.f);
      break;
    case TweenProperty::Custom:
      break;
  }
  return true;
}

bool WriteTween(World& world, const TweenRecord& r, const Vec4& v) {
  if (r.property == TweenProperty::Custom) {
    // A missing setter still counts as written: false would make TweenSystem::Apply kill the
    // tween.
    if (r.set) r.set(v);
    return true;
  }
  GameObject* go = world.Resolve(r.target);
  if (!go) return false;
  Transform& t = go->transform;
  // Axes a tween does not own keep whatever else put there.
  auto merge = [&](Vec3 current) {
    if (r.axisMask == 0b111) return Vec3(v);
    for (int i = 0; i < 3; ++i) {
      // Mask 0b010 takes only y from the tween.
      if (r.axisMask & (1u << i)) current[i] = v[i];
    }
    return current;
  };
  switch (r.property) {
    case TweenProperty::Position:
      t.SetPosition(merge(t.position()));
      break;
    case TweenProperty::LocalPosition:
      t.SetLocalPosition(merge(t.localPosition()));
      break;
    case TweenProperty::LocalScale:
      t.SetLocalScale(merge(t.localScale()));
      break;
    case TweenProperty::EulerAngles:
      t.SetEulerAngles(Vec3(v));
      break;
    case TweenProperty::LocalEulerAngles:
      t.SetLocalEulerAngles(Vec3(v));
      break;
    case TweenProperty::Custom:
      break;
  }
  return true;
}

}  // namespace pursuit
