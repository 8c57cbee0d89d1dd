#pragma once
// Routines: functions that wait and resume on later frames, written as C++20
// coroutines. A routine waits with
//   co_await WaitSeconds{2.f};       game time (stops while the time scale is 0)
//   co_await WaitRealSeconds{1.f};   real time
//   co_await NextFrame{};            resumes after the next frame's Update
//   co_await NextFixedStep{};        resumes after the next physics step
//   co_await WaitUntil{[&] { return done; }};
// A routine is started by Component::StartRoutine and ends with its object.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/core/routine_frames.h"

namespace pursuit {

struct RoutineId {
  uint64_t value = 0;
  bool valid() const { return value != 0; }
  friend bool operator==(RoutineId, RoutineId) = default;
};

enum class WaitKind { None, GameTime, RealTime, Frame, FixedStep, Condition };

struct RoutineWait {
  WaitKind kind = WaitKind::None;
  double until = 0.0;
  std::function<bool()> condition;
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    // Frames come from the routine frame lists, not straight from the heap.
    static void* operator new(std::size_t size) { return detail::AllocateRoutineFrame(size); }
    static void operator delete(void* frame, std::size_t size) noexcept {
      detail::FreeRoutineFrame(frame, size);
    }
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    // The game loop has no exceptions; a throwing routine is a programming error.
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  Handle Release() { return std::exchange(handle_, {}); }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

namespace detail {
// Reads the clocks of the running world; defined in routines.cpp.
double NowGameTime();
double NowRealTime();

template <typename Fill>
struct WaitAwaiter {
  Fill fill;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { fill(h.promise().wait); }
  void await_resume() const noexcept {}
};
}  // namespace detail

struct WaitSeconds {
  float seconds;
  auto operator co_await() const {
    const double until = detail::NowGameTime() + seconds;
    return detail::WaitAwaiter{[until](RoutineWait& w) { w = {WaitKind::GameTime, until, {}}; }};
  }
};

struct WaitRealSeconds {
  float seconds;
  auto operator co_await() const {
    const double until = detail::NowRealTime() + seconds;
    return detail::WaitAwaiter{[until](RoutineWait& w) { w = {WaitKind::RealTime, until, {}}; }};
  }
};

struct NextFrame {
  auto operator co_await() const {
    return detail::WaitAwaiter{[](RoutineWait& w) { w = {WaitKind::Frame, 0.0, {}}; }};
  }
};

struct NextFixedStep {
  auto operator co_await() const {
    return detail::WaitAwaiter{[](RoutineWait& w) { w = {WaitKind::FixedStep, 0.0, {}}; }};
  }
};

struct WaitUntil {
  std::function<bool()> condition;
  auto operator co_await() const {
    return detail::WaitAwaiter{
        [c = condition](RoutineWait& w) { w = {WaitKind::Condition, 0.0, c}; }};
  }
};

}  // namespace pursuit
