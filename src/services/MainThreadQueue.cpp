#include "services/MainThreadQueue.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/Engine.h"
#include "platform/Object.h"
#include "platform/Time.h"

MainThreadQueue::~MainThreadQueue() {
  if (engine_ && engine_->Context().queue == this) engine_->Context().queue = nullptr;
}

MainThreadQueue& MainThreadQueue::Current() {
  Engine& engine = Engine::Current();
  MainThreadQueue*& queue = engine.Context().queue;
  if (queue) return *queue;
  Object* holder = Object::Create("MainThreadQueue");
  Object::DontDestroyOnLoad(holder);
  queue = holder->AddComponent<MainThreadQueue>();
  queue->engine_ = &engine;
  return *queue;
}

void MainThreadQueue::Schedule(int frames, std::function<void()> callback, const void* owner) {
  Current().Post(frames, std::move(callback), owner);
}

void MainThreadQueue::Post(int frames, std::function<void()> callback, const void* owner) {
  if (!callback) return;
  std::uint64_t due = engine_->GetTime().frameCount + static_cast<std::uint64_t>(std::max(frames, 1));
  pending_.push_back({due, nextSequence_++, owner, std::move(callback)});
}

void MainThreadQueue::Cancel(const void* owner) {
  if (!owner) return;
  pending_.erase(std::remove_if(pending_.begin(), pending_.end(),
                                [owner](const Entry& e) { return e.owner == owner; }),
                 pending_.end());
}

void MainThreadQueue::CancelInRun(const void* owner) {
  RunContext* context = RunContext::CurrentIfAny();
  if (context && context->queue) context->queue->Cancel(owner);
}

std::size_t MainThreadQueue::PendingCount() const { return pending_.size(); }

void MainThreadQueue::Update() {
  std::uint64_t now = Time::FrameCount();
  // One entry at a time, so a callback that cancels another owner's entries (or destroys the
  // owner) is seen by the rest of this frame's batch. Entries posted now fall due later.
  for (;;) {
    auto next = pending_.end();
    for (auto it = pending_.begin(); it != pending_.end(); ++it) {
      if (it->dueFrame > now) continue;
      if (next == pending_.end() || it->dueFrame < next->dueFrame ||
          (it->dueFrame == next->dueFrame && it->sequence < next->sequence))
        next = it;
    }
    if (next == pending_.end()) return;
    if (next->dueRealtime >= 0 && Time::RealtimeSinceStartup() + 1e-9 < next->dueRealtime) {
      next->dueFrame = now + 1;
      next->sequence = nextSequence_++;
      continue;
    }
    std::function<void()> callback = std::move(next->callback);
    pending_.erase(next);
    callback();
  }
}

void MainThreadQueue::ScheduleAfter(double seconds, std::function<void()> callback, const void* owner) {
  if (!callback) return;
  MainThreadQueue& queue = Current();
  queue.Post(1, std::move(callback), owner);
  queue.pending_.back().dueRealtime = Time::RealtimeSinceStartup() + seconds;
}
