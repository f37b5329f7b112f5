#include "services/MainThreadQueue.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/Engine.h"
#include "platform/Object.h"
#include "platform/Time.h"

namespace {
// Nested engines each keep their own queue. Never freed, so owners with static lifetime can
// still cancel while the program exits.
std::vector<MainThreadQueue*>& Queues() {
  static auto* queues = new std::vector<MainThreadQueue*>;
  return *queues;
}
std::mutex& QueuesMutex() {
  static auto* m = new std::mutex;
  return *m;
}
}  // namespace

MainThreadQueue::~MainThreadQueue() {
  std::lock_guard lock(QueuesMutex());
  auto& queues = Queues();
  queues.erase(std::remove(queues.begin(), queues.end(), this), queues.end());
}

MainThreadQueue& MainThreadQueue::Current() {
  Engine* engine = &Engine::Current();
  {
    std::lock_guard lock(QueuesMutex());
    for (MainThreadQueue* q : Queues())
      if (q->engine_ == engine) return *q;
  }
  Object* holder = Object::Create("MainThreadQueue");
  Object::DontDestroyOnLoad(holder);
  auto* queue = holder->AddComponent<MainThreadQueue>();
  queue->engine_ = engine;
  std::lock_guard lock(QueuesMutex());
  Queues().push_back(queue);
  return *queue;
}

void MainThreadQueue::Schedule(int frames, std::function<void()> callback, const void* owner) {
  Current().Post(frames, std::move(callback), owner);
}

void MainThreadQueue::Post(int frames, std::function<void()> callback, const void* owner) {
  if (!callback) return;
  std::lock_guard lock(mutex_);
  std::uint64_t due = engine_->GetTime().frameCount + static_cast<std::uint64_t>(std::max(frames, 1));
  pending_.push_back({due, nextSequence_++, owner, std::move(callback)});
}

void MainThreadQueue::Cancel(const void* owner) {
  if (!owner) return;
  std::lock_guard lock(mutex_);
  pending_.erase(std::remove_if(pending_.begin(), pending_.end(),
                                [owner](const Entry& e) { return e.owner == owner; }),
                 pending_.end());
}

void MainThreadQueue::CancelEverywhere(const void* owner) {
  std::lock_guard lock(QueuesMutex());
  for (MainThreadQueue* q : Queues()) q->Cancel(owner);
}

std::size_t MainThreadQueue::PendingCount() const {
  std::lock_guard lock(mutex_);
  return pending_.size();
}

void MainThreadQueue::Update() {
  std::uint64_t now = Time::FrameCount();
  // One entry at a time, so a callback that cancels another owner's entries (or destroys the
  // owner) is seen by the rest of this frame's batch. Entries posted now fall due later.
  for (;;) {
    std::function<void()> callback;
    {
      std::lock_guard lock(mutex_);
      auto next = pending_.end();
      for (auto it = pending_.begin(); it != pending_.end(); ++it) {
        if (it->dueFrame > now) continue;
        if (next == pending_.end() || it->dueFrame < next->dueFrame ||
            (it->dueFrame == next->dueFrame && it->sequence < next->sequence))
          next = it;
      }
      if (next == pending_.end()) return;
      callback = std::move(next->callback);
      pending_.erase(next);
    }
    callback();
  }
}

void MainThreadQueue::ScheduleAfter(double seconds, std::function<void()> callback, const void* owner) {
  double due = Time::RealtimeSinceStartup() + seconds;
  auto poll = std::make_shared<std::function<void()>>();
  *poll = [owner, due, callback = std::move(callback), weak = std::weak_ptr(poll)] {
    if (Time::RealtimeSinceStartup() + 1e-9 >= due) {
      callback();
      return;
    }
    if (auto again = weak.lock()) Schedule(1, [again] { (*again)(); }, owner);
  };
  Schedule(1, [poll] { (*poll)(); }, owner);
}
