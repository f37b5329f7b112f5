#pragma once
// MainThreadQueue: delivers the outside-service stand-ins' completions on the main thread, a
// given number of frames after they were posted, in the order they fall due (equal frames: the
// order they were posted). One queue per run, on an object that survives scene loads: the
// engine's RunContext holds it, and the first Current() of the run creates it.
//
// Post is called on the main thread only (the web requests' worker threads post nothing: their
// completions fill a Pending, which is safe from any thread). Callbacks run only from the engine's frame step (the queue's Update),
// never inside Post, so a caller's completion handler always runs after the call that started
// it has returned.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Component.h"

class Engine;

class MainThreadQueue : public Component {
public:
  MainThreadQueue() = default;
  ~MainThreadQueue() override;

  // The queue of the current run (RunContext::queue), created on first use.
  static MainThreadQueue& Current();
  // Shorthand for Current().Post(...).
  static void Schedule(int frames, std::function<void()> callback, const void* owner = nullptr);
  // Runs `callback` in the first frame at least `seconds` of real time from now (never within
  // this call). It waits in the queue as if it re-posted itself for the next frame each frame
  // until it is due: among the entries of a frame it comes where that re-post would.
  static void ScheduleAfter(double seconds, std::function<void()> callback, const void* owner = nullptr);

  // Runs `callback` in the frame `frames` frames after the current one; fewer than one frame
  // counts as one. `owner` (optional) lets the owner drop its pending callbacks with Cancel.
  void Post(int frames, std::function<void()> callback, const void* owner = nullptr);
  // Drops every pending callback posted with `owner`. Owners call this when they are destroyed.
  void Cancel(const void* owner);
  // Cancel on the queue of the current run, if there is an engine and it has made its queue.
  // The stand-ins call this when they are destroyed; one that goes after its engine has nothing
  // left to cancel, as the queue went with the engine.
  static void CancelInRun(const void* owner);
  std::size_t PendingCount() const;

protected:
  void Update() override;

private:
  struct Entry {
    std::uint64_t dueFrame;
    std::uint64_t sequence;
    const void* owner;
    std::function<void()> callback;
    // For ScheduleAfter: the real time it waits for; before it, the entry falls due again the
    // next frame, with the sequence of a post made then. Negative: none.
    double dueRealtime = -1;
  };

  std::vector<Entry> pending_;
  std::uint64_t nextSequence_ = 0;
  Engine* engine_ = nullptr;
};
