#pragma once
// Pending<T>: a value that an outside service's completion fills and a routine awaits.
//
//   Pending<std::pair<AppUpdateErrorCode, AppUpdateInfo>> info;
//   service.GetAppUpdateInfo(info.Completer());
//   auto [error, details] = co_await info;
//
// The completer holds the value's shared state, not the routine, so a completion that arrives
// after the routine was dropped fills a value nobody reads and does no harm. The first completion
// counts; later ones are ignored. The awaiting routine resumes in the first frame's routine stage
// after the value arrived (at once if it is already there). Only a named Pending can be awaited:
// no condition or capture is built inside the co_await, which GCC 12 may destroy twice.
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
      if (!state->value) state->value.emplace(std::forward<decltype(args)>(args)...);
    };
  }

  bool Arrived() const { return state_->value.has_value(); }

  struct Awaiter {
    Pending& pending;
    bool await_ready() const noexcept { return pending.Arrived(); }
    void await_suspend(Routine::Handle h) const {
      routine_detail::SuspendUntil(h, [state = pending.state_] { return state->value.has_value(); });
    }
    T await_resume() const { return std::move(*pending.state_->value); }
  };
  Awaiter operator co_await() & { return Awaiter{*this}; }
  Awaiter operator co_await() && = delete;

private:
  struct State {
    std::optional<T> value;
  };
  std::shared_ptr<State> state_;
};
