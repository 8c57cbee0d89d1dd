#pragma once
// Tweens: the front door to the current world's tween system, in the familiar
// shape of an engine's tweening calls — move, scale and rotate a transform, or
// drive any float, Vec3, Vec4 (a colour) or quaternion through a getter and a
// setter. Each call returns a playing TweenHandle to finish with its setters.
//
// Without a TweenSystem in the current world nothing crashes: the call returns a
// handle that names no tween (every call on it does nothing) and writes a line to
// the development log.
//
// Transform tweens belong to the transform's object: they die with it and
// Tweens::Kill(object) finds them. A getter/setter tween belongs to nothing until
// SetTarget / SetLink says so; one whose callbacks capture a component should be
// linked to it (SetLink(*this)) so it never outlives it; one that belongs to nothing
// ends at the next scene change.
#include <functional>
#include <utility>

#include "engine/core/math.h"
#include "engine/core/object_id.h"
#include "engine/tween/tween_handle.h"
#include "engine/tween/tween_system.h"

namespace pursuit {

class GameObject;
class Transform;

class Tweens {
 public:
  // The current world's tween system, or null.
  static TweenSystem* system();

  // --- any value ----------------------------------------------------------------
  template <typename Get, typename Set>
  static TweenHandle To(Get getter, Set setter, float end, float duration) {
    return Make(
        TweenValue::Float, Vec4(end, 0.f, 0.f, 0.f), duration,
        [getter]() { return Vec4(static_cast<float>(getter()), 0.f, 0.f, 0.f); },
        [setter](const Vec4& v) { setter(v.x); });
  }
  template <typename Get, typename Set>
  static TweenHandle To(Get getter, Set setter, Vec3 end, float duration) {
    return Make(
        TweenValue::Vec3, Vec4(end, 0.f), duration,
        [getter]() { return Vec4(Vec3(getter()), 0.f); },
        [setter](const Vec4& v) { setter(Vec3(v)); });
  }
  template <typename Get, typename Set>
  static TweenHandle To(Get getter, Set setter, Vec4 end, float duration) {
    return Make(
        TweenValue::Vec4, end, duration, [getter]() { return Vec4(getter()); },
        [setter](const Vec4& v) { setter(v); });
  }
  template <typename Get, typename Set>
  static TweenHandle To(Get getter, Set setter, Quat end, float duration) {
    return Make(
        TweenValue::Quat, Vec4(end.x, end.y, end.z, end.w), duration,
        [getter]() {
          const Quat q = getter();
          return Vec4(q.x, q.y, q.z, q.w);
        },
        [setter](const Vec4& v) { setter(Quat(v.w, v.x, v.y, v.z)); });
  }
  // A tween of nothing: a wait that ends with OnComplete (and honours loops, delay
  // and the update clock like any other).
  static TweenHandle Wait(float duration);

  // --- transforms -------------------------------------------------------------------
  static TweenHandle Move(Transform& t, Vec3 end, float duration);
  static TweenHandle MoveX(Transform& t, float end, float duration) {
    return MoveAxis(t, 0, end, duration);
  }
  static TweenHandle MoveY(Transform& t, float end, float duration) {
    return MoveAxis(t, 1, end, duration);
  }
  static TweenHandle MoveZ(Transform& t, float end, float duration) {
    return MoveAxis(t, 2, end, duration);
  }
  // Only `axis` (0 x, 1 y, 2 z) moves; any other axis makes no tween.
  static TweenHandle MoveAxis(Transform& t, int axis, float end, float duration);
  static TweenHandle LocalMove(Transform& t, Vec3 end, float duration);
  static TweenHandle LocalMoveX(Transform& t, float end, float duration) {
    return LocalMoveAxis(t, 0, end, duration);
  }
  static TweenHandle LocalMoveY(Transform& t, float end, float duration) {
    return LocalMoveAxis(t, 1, end, duration);
  }
  static TweenHandle LocalMoveZ(Transform& t, float end, float duration) {
    return LocalMoveAxis(t, 2, end, duration);
  }
  static TweenHandle LocalMoveAxis(Transform& t, int axis, float end, float duration);
  // The local scale.
  static TweenHandle Scale(Transform& t, Vec3 end, float duration);
  static TweenHandle Scale(Transform& t, float end, float duration) {
    return Scale(t, Vec3(end), duration);
  }
  // Rotation to Euler angles in degrees, the shortest way round on each axis.
  static TweenHandle Rotate(Transform& t, Vec3 endDegrees, float duration);
  static TweenHandle LocalRotate(Transform& t, Vec3 endDegrees, float duration);

  // --- by object ------------------------------------------------------------------------
  // Every tween of the object; complete: each jumps to its end and fires completion.
  static int Kill(const GameObject& target, bool complete = false);
  static int Kill(ObjectId target, bool complete = false);
  static int Complete(const GameObject& target);
  static int Complete(ObjectId target);
  // Some tween of the object is playing.
  static bool IsTweening(const GameObject& target);
  static int KillAll(bool complete = false);

 private:
  static TweenHandle Make(TweenValue value, Vec4 end, float duration, std::function<Vec4()> get,
                          std::function<void(const Vec4&)> set);
  static TweenHandle MakeTransform(Transform& t, TweenValue value, TweenProperty property, Vec4 end,
                                   float duration, uint8_t axisMask);
};

}  // namespace pursuit
