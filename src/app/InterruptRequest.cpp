#include "app/InterruptRequest.h"

#include <atomic>
#include <cassert>

namespace {
std::atomic<bool> requested{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler may only touch a lock-free flag");
bool installed = false;

extern "C" void OnInterrupt(int) { requested.store(true, std::memory_order_relaxed); }
}  // namespace

InterruptRequest::InterruptRequest() {
  assert(!installed && "one InterruptRequest at a time");
  installed = true;
  requested.store(false);
  sigaction(SIGINT, nullptr, &previous_);
  // A program started in the background by a shell ignores Ctrl-C, and so it stays.
  if (previous_.sa_handler == SIG_IGN) return;
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  // The first Ctrl-C puts the default action back, so a second one ends the process. Calls it
  // lands in carry on rather than fail.
  action.sa_flags = SA_RESETHAND | SA_RESTART;
  sigaction(SIGINT, &action, nullptr);
}

InterruptRequest::~InterruptRequest() {
  sigaction(SIGINT, &previous_, nullptr);
  installed = false;
}

bool InterruptRequest::Requested() const { return requested.load(std::memory_order_relaxed); }
