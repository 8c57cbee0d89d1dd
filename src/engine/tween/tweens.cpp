/*
 * Builds tweens for game code and passes object-wide requests to the TweenSystem of the current
 * world. The transform builders pack their end value into a Vec4 and meet in MakeTransform, while
 * Make stores a getter and setter instead. Both create the record first and fill in the rest right
 * away, before a pass can step it. Without a system the builders log and return an empty handle,
 * and the object-wide calls quietly return 0 or false.
 */
#include "engine/tween/tweens.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace pursuit {
namespace {
TweenSystem* SystemOrLog() {
  TweenSystem* s = Tweens::system();
  if (!s) log::Dev("tween: no TweenSystem in the current world, the tween is not made");
  return s;
}
}  // namespace

TweenSystem* Tweens::system() {
  // Looked up on each call rather than cached, so a change of current world takes effect at once.
  World* w = World::current();
  return w ? w->system<TweenSystem>() : nullptr;
}

TweenHandle Tweens::Make(TweenValue value, Vec4 end, float duration, std::function<Vec4()> get,
                         std::function<void(const Vec4&)> set) {
  TweenSystem* s = SystemOrLog();
  if (!s) return {};
  // With no target, the tween ends on scene unload unless SetTarget or SetLink gives it an owner.
  const TweenHandle h = s->Create(value, TweenProperty::Custom, ObjectId{}, end, duration);
  TweenRecord* r = s->Find(h);
  // Create has just made this record, so Find cannot return null here.
  r->get = std::move(get);
  r->set = std::move(set);
  return h;
}

TweenHandle Tweens::Wait(float duration) {
  TweenSystem* s = SystemOrLog();
  if (!s) return {};
  // With no callbacks ReadTween yields zero and WriteTween reports success, so time passes and
  // only onUpdate and onComplete are felt.
  return s->Create(TweenValue::None, TweenProperty::Custom, ObjectId{}, Vec4(0.f), duration);
}

TweenHandle Tweens::MakeTransform(Transform& t, TweenValue value, TweenProperty property, Vec4 end,
                                  float duration, uint8_t axisMask) {
  TweenSystem* s = SystemOrLog();
  if (!s) return {};
  // Keeps the object's id, not a reference to the transform, so a destroyed target can be noticed;
  // the id also lets Kill find the tween.
  const TweenHandle h = s->Create(value, property, t.gameObject().id(), end, duration);
  s->Find(h)->axisMask = axisMask;
  return h;
}

TweenHandle Tweens::Move(Transform& t, Vec3 end, float duration) {
  return MakeTransform(t, TweenValue::Vec3, TweenProperty::Position, Vec4(end, 0.f), duration,
                       0b111);
}

TweenHandle Tweens::MoveAxis(Transform& t, int axis, float end, float duration) {
  // Guards both the index into v and the shift below; the empty handle ignores later calls.
  if (axis < 0 || axis > 2) return {};
  Vec4 v(0.f);
  v[axis] = end;
  // Axis 1 gives mask 0b010, and Startup replaces the zeros left in x and z.
  return MakeTransform(t, TweenValue::Vec3, TweenProperty::Position, v, duration,
                       static_cast<uint8_t>(1u << axis));
}

TweenHandle Tweens::LocalMove(Transform& t, Vec3 end, float duration) {
  return MakeTransform(t, TweenValue::Vec3, TweenProperty::LocalPosition, Vec4(end, 0.f), duration,
                       0b111);
}

TweenHandle Tweens::LocalMoveAxis(Transform& t, int axis, float end, float duration) {
  if (axis < 0 || axis > 2) return {};
  Vec4 v(0.f);
  v[axis] = end;
  return MakeTransform(t, TweenValue::Vec3, TweenProperty::LocalPosition, v, duration,
                       static_cast<uint8_t>(1u << axis));
}

TweenHandle Tweens::Scale(Transform& t, Vec3 end, float duration) {
  return MakeTransform(t, TweenValue::Vec3, TweenProperty::LocalScale, Vec4(end, 0.f), duration,
                       0b111);
}

TweenHandle Tweens::Rotate(Transform& t, Vec3 endDegrees, float duration) {
  // Startup picks the nearest equivalent angle, so from 0 an end of 270 turns -90 degrees.
  return MakeTransform(t, TweenValue::Vec3, TweenProperty::EulerAngles, Vec4(endDegrees, 0.f),
                       duration, 0b111);
}

TweenHandle Tweens::LocalRotate(Transform& t, Vec3 endDegrees, float duration) {
  return MakeTransform(t, TweenValue::Vec3, TweenProperty::LocalEulerAngles, Vec4(endDegrees, 0.f),
                       duration, 0b111);
}

int Tweens::Kill(const GameObject& target, bool complete) { return Kill(target.id(), complete); }

int Tweens::Kill(ObjectId target, bool complete) {
  TweenSystem* s = system();
  return s ? s->KillTarget(target, complete) : 0;
}

int Tweens::Complete(const GameObject& target) { return Complete(target.id()); }

int Tweens::Complete(ObjectId target) {
  TweenSystem* s = system();
  return s ? s->CompleteTarget(target) : 0;
}

bool Tweens::IsTweening(const GameObject& target) {
  TweenSystem* s = system();
  return s && s->IsTweening(target.id());
}

int Tweens::KillAll(bool complete) {
  TweenSystem* s = system();
  // Unlike Kill, this also reaches tweens without an object, such as those from Wait.
  return s ? s->KillAll(complete) : 0;
}

}  // namespace pursuit
