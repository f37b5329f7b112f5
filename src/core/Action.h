#pragma once
// An action channel of the event bus: a Signal whose raise passes the arguments to every
// subscribed handler. Channels live in the groups of Static_Events; raisers are the game
// components named with each channel.
#include "platform/Signal.h"

template <class... Args>
using Action = Signal<Args...>;
