#pragma once
// WorkQueue: calls one function for each index posted to it, on threads of its own, while the
// one who posts goes on with its work. ReportRun posts each session as it ends, so its trace is
// read (and its folder removed) while the other sessions still run; ReportCommand posts every
// trace it is given. Each call must touch only what belongs to its index. The threads are made
// with the signal mask of the thread that makes the queue.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class WorkQueue {
public:
  // At most `threads` threads, at least one when the system lets it make one; with none, Post does
  // the work itself.
  WorkQueue(int threads, std::function<void(std::size_t)> work);
  // Drop(): what was posted and not begun is not done.
  ~WorkQueue();
  WorkQueue(const WorkQueue&) = delete;
  WorkQueue& operator=(const WorkQueue&) = delete;

  void Post(std::size_t index);
  // Returns when every index posted has been worked on; the queue takes no more.
  void Finish();
  // Returns when the calls begun have returned; the indices not begun are forgotten.
  void Drop();

private:
  void Serve();
  void Close(bool forget);

  std::function<void(std::size_t)> work_;
  std::mutex mutex_;
  std::condition_variable posted_;
  std::deque<std::size_t> waiting_;
  bool closed_ = false;
  std::vector<std::thread> threads_;
};
