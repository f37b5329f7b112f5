#pragma once
// LoadRetry: the capped back-off of one banner format's failed loads (AdReporting::RetryDelay:
// 2, 4 ... 64 s), owned by the banner manager whose component runs the retry. A load that
// succeeds starts the count over; a show or hide request drops the pending retry, since it
// makes its own request or wants none.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "platform/Component.h"
#include "sdk/ads/AdReporting.h"

class LoadRetry {
public:
  LoadRetry(Component& owner, std::string name) : owner_(owner), name_(std::move(name)) {}

  // Runs `load` after the next delay of the back-off.
  void Schedule(std::function<void()> load) {
    ++attempt_;
    owner_.Invoke(name_, AdReporting::RetryDelay(attempt_), std::move(load));
  }
  void Succeeded() { attempt_ = 0; }
  void Cancel() { owner_.CancelInvoke(name_); }

private:
  Component& owner_;
  std::string name_;
  std::int32_t attempt_ = 0;
};
