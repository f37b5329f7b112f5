#pragma once
// A query channel of the event bus: asking it calls every subscribed provider and answers with the
// value of the last one called. In the gameplay scene each query has exactly one provider.
#include <optional>

#include "platform/Signal.h"

template <class R>
class Query : public BasicSignal<R> {
  using Entry = typename BasicSignal<R>::Entry;

 public:
  // Calls, in subscription order, every provider present when the query began and returns the
  // last one's value; no provider yields no value, which callers read as 0, an empty list or no
  // object. Delivery follows BasicSignal's contract.
  std::optional<R> Ask() {
    std::optional<R> answer;
    this->Deliver([&](const Entry& entry) { answer = entry.Invoke(); });
    return answer;
  }
};
