#include "report/WorkQueue.h"

#include <algorithm>
#include <system_error>
#include <utility>

WorkQueue::WorkQueue(int threads, std::function<void(std::size_t)> work) : work_(std::move(work)) {
  try {
    for (int t = 0; t < std::max(threads, 1); ++t) threads_.emplace_back([this] { Serve(); });
  } catch (const std::system_error&) {
    // Fewer threads than asked (the system has no more): those made do the work, or else Post.
  }
}

WorkQueue::~WorkQueue() { Drop(); }

void WorkQueue::Post(std::size_t index) {
  if (threads_.empty()) {
    if (!closed_) work_(index);
    return;
  }
  {
    const std::lock_guard lock(mutex_);
    if (closed_) return;
    waiting_.push_back(index);
  }
  posted_.notify_one();
}

void WorkQueue::Finish() { Close(false); }

void WorkQueue::Drop() { Close(true); }

void WorkQueue::Close(bool forget) {
  {
    const std::lock_guard lock(mutex_);
    closed_ = true;
    if (forget) waiting_.clear();
  }
  posted_.notify_all();
  for (std::thread& thread : threads_)
    if (thread.joinable()) thread.join();
}

void WorkQueue::Serve() {
  for (;;) {
    std::size_t index = 0;
    {
      std::unique_lock lock(mutex_);
      posted_.wait(lock, [this] { return closed_ || !waiting_.empty(); });
      if (waiting_.empty()) return;
      index = waiting_.front();
      waiting_.pop_front();
    }
    work_(index);
  }
}
