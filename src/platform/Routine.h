#pragma once
// Timed routines: C++20 coroutines owned by a Component.
//
//   Routine Component::Blink() {
//     co_await Wait(3);          // game seconds (scaled, stands still while suspended)
//     ShowScreen();
//     co_await WaitRealtime(0.5); // real seconds
//     co_await NextFrame();
//   }
//   RoutineHandle h = StartRoutine(Blink());
//
// A routine runs synchronously up to its first co_await when started, and afterwards resumes
// only from the engine's frame step (the "routines" stage, after every Update). It belongs to
// the component that started it: StopRoutine(handle) cancels it, and all of a component's
// routines are dropped when it becomes inactive or is destroyed. A dropped routine's frame is
// destroyed, so its locals are released and nothing after its suspension point runs.
// A routine may co_await another Routine: the inner one runs to its end first.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

#include "platform/RoutineFrames.h"

class Routine {
public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  // What a suspended routine waits for.
  enum class WaitKind { None, GameTime, RealTime, NextFrame, Until, Child };

  struct promise_type {
    WaitKind wait = WaitKind::None;
    double wakeAt = 0;             // GameTime / RealTime: the engine time to resume at
    std::uint64_t suspendedFrame = 0;  // never resumed in the frame it suspended in
    std::function<bool()> until;   // Until: resumes once this returns true
    Handle child;                  // Child: the nested routine being awaited
    Handle parent;                 // set on a nested routine: who awaits it

    static void* operator new(std::size_t size) { return RoutineFrames::Take(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { RoutineFrames::Give(frame, size); }

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  // Awaiting a routine from inside another runs it as a child.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  bool await_suspend(Handle parent);
  void await_resume() const noexcept {}

  Handle Release() { return std::exchange(handle_, {}); }
  bool Valid() const { return static_cast<bool>(handle_); }

private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Identifies one started routine of a component; a default one names nothing.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

namespace routine_detail {
struct TimedAwait {
  Routine::WaitKind kind;
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
// Suspends `h` until `condition` holds; checked in each later frame's routine stage.
void SuspendUntil(Routine::Handle h, std::function<bool()> condition);
struct UntilAwait {
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(Routine::Handle h) { SuspendUntil(h, std::move(condition)); }
  void await_resume() const noexcept {}
};
}  // namespace routine_detail

// Resumes once `seconds` of game time have passed (at the earliest in the next frame).
inline routine_detail::TimedAwait Wait(double seconds) {
  return {Routine::WaitKind::GameTime, seconds};
}
// Resumes once `seconds` of real time have passed (at the earliest in the next frame).
inline routine_detail::TimedAwait WaitRealtime(double seconds) {
  return {Routine::WaitKind::RealTime, seconds};
}
// Resumes in the next frame's routine stage.
inline routine_detail::TimedAwait NextFrame() { return {Routine::WaitKind::NextFrame, 0}; }
// Resumes in the first routine stage at which `condition` holds (at once if it holds now).
// To wait for an outside service's answer, await a Pending (platform/Pending.h) instead.
// GCC 12 destroys some temporaries of a co_await expression twice: a condition whose captures
// have destructors (a shared_ptr, a string) must be built outside the co_await —
//   auto ready = WaitUntil([p] { return p->done; });
//   co_await ready;
// Captures of pointers and plain values are safe inline.
inline routine_detail::UntilAwait WaitUntil(std::function<bool()> condition) {
  return {std::move(condition)};
}
