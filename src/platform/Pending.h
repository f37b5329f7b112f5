#pragma once
// Pending<T>: a value that an outside service's completion fills and a routine awaits.
//
//   Pending<std::pair<AppUpdateErrorCode, AppUpdateInfo>> info;
//   service.GetAppUpdateInfo(info.Completer());
//   auto [error, details] = co_await info;
//
// The completer holds the value's shared state, not the routine, so a completion that arrives
// after the routine was dropped fills a value nobody reads and does no harm. The first completion
// counts; later ones are ignored. The completer may be called from any thread (a web request's
// worker calls it); the routine still resumes only from the engine's frame step: in the first
// frame's routine stage after the value arrived, or at once if it is already there when awaited.
// Only a named Pending can be awaited: the awaiter refers to it.
#include <atomic>
#include <memory>
#include <optional>
#include <utility>

#include "platform/Routine.h"

template <class T>
class Pending {
public:
  Pending() : state_(std::make_shared<State>()) {}

  // The callback to hand to the service. Its arguments construct the T (an error code, or a
  // pair of an error code and what came with it).
  auto Completer() const {
    return [state = state_](auto&&... args) {
      if (state->claimed.test_and_set(std::memory_order_acq_rel)) return;
      state->value.emplace(std::forward<decltype(args)>(args)...);
      state->arrived.store(true, std::memory_order_release);
    };
  }

  bool Arrived() const { return state_->arrived.load(std::memory_order_acquire); }

  struct Awaiter {
    Pending& pending;
    bool await_ready() const noexcept { return pending.Arrived(); }
    void await_suspend(Routine::Handle h) const {
      routine_detail::SuspendUntil(
          h, [state = pending.state_] { return state->arrived.load(std::memory_order_acquire); });
    }
    T await_resume() const { return std::move(*pending.state_->value); }
  };
  Awaiter operator co_await() & { return Awaiter{*this}; }
  Awaiter operator co_await() && = delete;

private:
  struct State {
    std::atomic_flag claimed;  // set by the completion that counts
    std::atomic<bool> arrived{false};
    std::optional<T> value;  // written once, before `arrived`
  };
  std::shared_ptr<State> state_;
};
