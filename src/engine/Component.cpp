#include "platform/Component.h"

#include <cassert>

#include "engine/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"

namespace {
Routine::Handle Deepest(Routine::Handle h) {
  while (h.promise().wait == Routine::WaitKind::Child && h.promise().child) h = h.promise().child;
  return h;
}

bool IsDue(Routine::promise_type& p, const Engine::TimeState& t) {
  if (t.frameCount <= p.suspendedFrame) return false;
  switch (p.wait) {
    case Routine::WaitKind::None:
    case Routine::WaitKind::NextFrame:
      return true;
    case Routine::WaitKind::GameTime:
      return t.time + 1e-9 >= p.wakeAt;
    case Routine::WaitKind::RealTime:
      return t.realtime + 1e-9 >= p.wakeAt;
    case Routine::WaitKind::Until:
      return !p.until || p.until();
    case Routine::WaitKind::Child:
      return false;
  }
  return false;
}

// Resumes `h` and, each time a nested routine finishes, the routine that awaited it.
void ResumeChain(Routine::Handle h) {
  h.promise().wait = Routine::WaitKind::None;
  h.resume();
  while (h.done() && h.promise().parent) {
    Routine::Handle parent = h.promise().parent;
    h.destroy();
    parent.promise().child = {};
    parent.promise().wait = Routine::WaitKind::None;
    h = parent;
    h.resume();
  }
}

// Destroys a routine and the routines it awaits, the innermost first. Chains are a few deep, so
// each one is found again from the top rather than listed in a buffer: a routine's end allocates
// nothing.
void DestroyChain(Routine::Handle top) {
  std::size_t depth = 0;
  for (Routine::Handle h = top; h; h = h.promise().child) ++depth;
  while (depth > 0) {
    Routine::Handle h = top;
    for (std::size_t step = 1; step < depth; ++step) h = h.promise().child;
    h.destroy();
    --depth;
  }
}

Routine InvokeAfter(double delay, std::function<void()> operation) {
  co_await Wait(delay);
  operation();
}
}  // namespace

// ---- Routine ---------------------------------------------------------------------------

void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("A routine ended with an exception: ") + e.what());
  } catch (...) {
    Log::Error("A routine ended with an unknown exception.");
  }
}

bool Routine::await_suspend(Handle parent) {
  Handle child = Release();
  child.promise().parent = parent;
  parent.promise().child = child;
  parent.promise().wait = WaitKind::Child;
  child.resume();
  if (!child.done()) return true;
  child.destroy();
  parent.promise().child = {};
  parent.promise().wait = WaitKind::None;
  return false;
}

namespace routine_detail {
void TimedAwait::await_suspend(Routine::Handle h) const {
  const Engine::TimeState& t = Engine::Current().GetTime();
  auto& p = h.promise();
  p.wait = kind;
  p.suspendedFrame = t.frameCount;
  if (kind == Routine::WaitKind::GameTime)
    p.wakeAt = t.time + seconds;
  else if (kind == Routine::WaitKind::RealTime)
    p.wakeAt = t.realtime + seconds;
}

void SuspendUntil(Routine::Handle h, std::function<bool()> condition) {
  auto& p = h.promise();
  p.wait = Routine::WaitKind::Until;
  p.until = std::move(condition);
  p.suspendedFrame = Engine::Current().GetTime().frameCount;
}
}  // namespace routine_detail

// ---- Component -------------------------------------------------------------------------

Component::~Component() {
  for (auto& e : routines_)
    if (e.handle && !e.running) DestroyChain(e.handle);
}

const std::string& Component::Name() const {
  static const std::string none;
  return object_ ? object_->Name() : none;
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!object_ || destroyed_) return;
  Engine& engine = Engine::Current();
  if (enabled)
    engine.Activate(this);
  else
    engine.Deactivate(this);
}

bool Component::IsActiveAndEnabled() const { return enabledCalled_; }

RunContext& Component::Context() const {
  assert(engine_ && "Component::Context: the component belongs to no engine yet");
  return engine_->Context();
}

RoutineHandle Component::StartRoutine(Routine routine) { return Launch(std::move(routine), {}); }

RoutineHandle Component::Launch(Routine routine, const std::string& invokeName) {
  if (!routine.Valid()) return {};
  if (!enabledCalled_) {
    Log::Error("A routine was not started: the component on '" + Name() + "' is not active.");
    return {};
  }
  std::uint64_t id = ++engine_->Platform().routines;
  Routine::Handle handle = routine.Release();
  routines_.push_back(RoutineEntry{id, handle, invokeName});
  routines_.back().running = true;
  engine_->Restage(this);
  handle.resume();
  for (auto& e : routines_) {
    if (e.id != id) continue;
    e.running = false;
    if (e.cancelled || handle.done()) {
      DestroyChain(handle);
      e.handle = {};
      e.cancelled = true;
      return {};
    }
  }
  return RoutineHandle{id};
}

void Component::ResumeDueRoutines() {
  const Engine::TimeState& t = Engine::Current().GetTime();
  std::size_t n = routines_.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (!enabledCalled_) break;
    RoutineEntry& entry = routines_[i];
    if (entry.running || entry.cancelled || !entry.handle) continue;
    Routine::Handle deepest = Deepest(entry.handle);
    if (!IsDue(deepest.promise(), t)) continue;
    Routine::Handle top = entry.handle;
    entry.running = true;
    ResumeChain(deepest);
    RoutineEntry& after = routines_[i];  // the vector may have grown; entries are only
                                         // erased by SweepRoutines, below
    after.running = false;
    if (after.cancelled || top.done()) {
      DestroyChain(top);
      after.handle = {};
      after.cancelled = true;
    }
  }
  SweepRoutines();
}

void Component::StopRoutine(RoutineHandle& handle) {
  for (auto& e : routines_) {
    if (e.id != handle.id || e.cancelled) continue;
    e.cancelled = true;
    if (!e.running && e.handle) {
      DestroyChain(e.handle);
      e.handle = {};
    }
  }
  handle = {};
}

void Component::DropRoutines() {
  for (auto& e : routines_) {
    e.cancelled = true;
    if (!e.running && e.handle) {
      DestroyChain(e.handle);
      e.handle = {};
    }
  }
}

void Component::SweepRoutines() {
  std::erase_if(routines_, [](const RoutineEntry& e) { return !e.running && (e.cancelled || !e.handle); });
  engine_->Restage(this);
}

bool Component::IsRunning(RoutineHandle handle) const {
  for (auto& e : routines_)
    if (e.id == handle.id) return !e.cancelled && e.handle;
  return false;
}

void Component::Invoke(const std::string& name, double delay, std::function<void()> operation) {
  Launch(InvokeAfter(delay, std::move(operation)), name);
}

void Component::CancelInvoke(const std::string& name) {
  for (auto& e : routines_) {
    if (e.invokeName != name || e.cancelled) continue;
    e.cancelled = true;
    if (!e.running && e.handle) {
      DestroyChain(e.handle);
      e.handle = {};
    }
  }
}

bool Component::IsInvoking(const std::string& name) const {
  for (auto& e : routines_)
    if (e.invokeName == name && !e.cancelled && e.handle) return true;
  return false;
}
