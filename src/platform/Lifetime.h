#pragma once
// Lifetime: lets callbacks that may outlive their owner find out that it is gone. The owner (every
// Component has one; plain objects with outside completions keep one as a member) wraps such a
// callback with Guard; once the owner is destroyed the wrapped callback does nothing.
//
//   service.Load(unit, Guard([this](const Result& r) { OnLoaded(r); }));
//
// A guarded callback that returns R answers std::optional<R>: empty once the owner is gone.
// The token is made by the first Guard, so an owner that never guards allocates nothing.
// Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

class Lifetime {
public:
  Lifetime() = default;
  // A copy of an owner is another owner: it does not share the original's callbacks.
  Lifetime(const Lifetime&) {}
  Lifetime& operator=(const Lifetime&) { return *this; }
  ~Lifetime() = default;

  template <class F>
  auto Guard(F f) {
    if (!token_) token_ = std::make_shared<char>();
    return [token = std::weak_ptr<char>(token_), f = std::move(f)](auto&&... args) mutable {
      using R = std::invoke_result_t<F&, decltype(args)...>;
      if constexpr (std::is_void_v<R>) {
        if (!token.expired()) std::invoke(f, std::forward<decltype(args)>(args)...);
      } else {
        if (token.expired()) return std::optional<R>();
        return std::optional<R>(std::invoke(f, std::forward<decltype(args)>(args)...));
      }
    };
  }

private:
  std::shared_ptr<char> token_;
};
