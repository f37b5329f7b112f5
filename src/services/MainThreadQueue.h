#pragma once
// MainThreadQueue: delivers the outside-service stand-ins' completions on the main thread, a
// given number of frames after they were posted, in the order they fall due (equal frames: the
// order they were posted). One queue per engine, on an object that survives scene loads; it is
// created the first time Current() is asked for it.
//
// Post may be called from any thread. Callbacks run only from the engine's frame step (the
// queue's Update), never inside Post, so a caller's completion handler always runs after the
// call that started it has returned.
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/Component.h"

class Engine;

class MainThreadQueue : public Component {
public:
  MainThreadQueue() = default;
  ~MainThreadQueue() override;

  // The current engine's queue (created on first use).
  static MainThreadQueue& Current();
  // Shorthand for Current().Post(...).
  static void Schedule(int frames, std::function<void()> callback, const void* owner = nullptr);
  // Runs `callback` in the first frame at least `seconds` of real time from now (never within
  // this call), by re-posting itself each frame until it is due.
  static void ScheduleAfter(double seconds, std::function<void()> callback, const void* owner = nullptr);

  // Runs `callback` in the frame `frames` frames after the current one; fewer than one frame
  // counts as one. `owner` (optional) lets the owner drop its pending callbacks with Cancel.
  void Post(int frames, std::function<void()> callback, const void* owner = nullptr);
  // Drops every pending callback posted with `owner`. Owners call this when they are destroyed.
  void Cancel(const void* owner);
  // Cancel on the queue of every live engine (for owners that may outlive an engine).
  static void CancelEverywhere(const void* owner);
  std::size_t PendingCount() const;

protected:
  void Update() override;

private:
  struct Entry {
    std::uint64_t dueFrame;
    std::uint64_t sequence;
    const void* owner;
    std::function<void()> callback;
  };

  mutable std::mutex mutex_;
  std::vector<Entry> pending_;
  std::uint64_t nextSequence_ = 0;
  Engine* engine_ = nullptr;
};
