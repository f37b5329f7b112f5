#pragma once
// An action channel of the event bus: raising it passes the arguments to every subscribed
// handler and returns nothing. Channels live in the groups of Static_Events; raisers are the game
// components named with each channel.
#include "core/Channel.h"

template <class... Args>
class Action : public Channel<void, Args...> {
  using Entry = typename Channel<void, Args...>::Entry;

 public:
  // Calls, synchronously and in subscription order, every subscription present when the raise
  // began (see Channel for what handlers may do meanwhile). No subscription: does nothing.
  void Raise(Args... args) {
    this->Deliver([&](const Entry& entry) { entry.Invoke(args...); });
  }
};
