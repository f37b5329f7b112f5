#pragma once
// Component: behaviour attached to an Object, run by the engine.
//
// Lifecycle, in this order for one component:
//   Awake        once, when the component is created — deferred while a scene or a template is
//                being built, so that every component of the new tree exists and every field set
//                by the builder is in place first. A component on an inactive object wakes the
//                first time its object becomes active in the hierarchy.
//   OnEnable     each time it becomes active and enabled (right after Awake the first time).
//   Start        once, before its first Update, in the "start pending" stage of the next frame;
//                so all components of a newly loaded scene are created (and awake) before any
//                of them first runs.
//   Update       every frame while active and enabled.
//   OnDisable    each time it becomes inactive or disabled, and on destruction if it was
//                active. All its routines and the subscriptions it made with Subscribe are
//                dropped just before it runs.
//   OnDestroy    once, when its object is destroyed (at the end of the frame that asked for it,
//                or when its scene is unloaded), if it was ever awake.
//   OnApplicationFocus / OnApplicationPause
//                when the application gains or loses focus / is suspended or resumed; sent to
//                every active and enabled component.
//
// A scene load (requested during a frame, done at its end): the old scene's objects are
// destroyed (OnDisable, OnDestroy), the new scene's builder runs, its components wake in
// creation order, the scene-loaded listeners are told, and Start runs in the next frame.
// Objects marked to survive scene loads keep running untouched.
#include <cassert>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/Routine.h"

class Object;
class Engine;
class RunContext;

class Component {
public:
  Component() = default;
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  Object* GetObject() const { return object_; }
  // Name of the object (convenience for logs and tests).
  const std::string& Name() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;

  // Timed routines (see platform/Routine.h). Starting one on an inactive component does not run
  // it and returns an empty handle.
  RoutineHandle StartRoutine(Routine routine);
  // Cancels the routine; an empty or finished handle does nothing. The handle is cleared.
  void StopRoutine(RoutineHandle& handle);
  bool IsRunning(RoutineHandle handle) const;

  // Runs `operation` after `delay` game seconds, keyed by `name` for CancelInvoke/IsInvoking.
  void Invoke(const std::string& name, double delay, std::function<void()> operation);
  void CancelInvoke(const std::string& name);
  bool IsInvoking(const std::string& name) const;

  // Wraps a callback that may run after this component is destroyed (an outside service's
  // completion, a rewarded-ad reward, a button of another object); it does nothing once the
  // component is gone. See platform/Lifetime.h for callbacks that return a value.
  template <class F>
  auto Guard(F f) {
    return lifetime_.Guard(std::move(f));
  }

protected:
  // Subscribes `handler` of this component to `source` (a Signal: a bus channel, a button's
  // OnClick) until the component next becomes inactive: the subscription is dropped just before
  // OnDisable runs, so a component subscribes in OnEnable and writes no matching unsubscribe.
  template <class Source, class C, class Handler>
  void Subscribe(Source& source, Handler C::*handler) {
    static_assert(std::is_base_of_v<Component, C>, "the handler belongs to this component");
    assert(enabledCalled_ && "subscribe while active: in OnEnable");
    subscriptions_.push_back(source.Connect(static_cast<C*>(this), handler));
  }
  // The context of the run this component belongs to (its engine's RunContext): the way a
  // component reaches the run's bus, data and services.
  RunContext& Context() const;

  // Keeps `connection` until the component is destroyed, for subscriptions made in Awake or
  // Start that last its whole life.
  void KeepUntilDestroyed(Connection connection) { lifelong_.push_back(std::move(connection)); }

  // Lifecycle handlers, in the order documented above.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}

private:
  friend class Object;
  friend class Engine;

  struct RoutineEntry {
    std::uint64_t id;
    Routine::Handle handle;
    std::string invokeName;  // set for Invoke()
    bool running = false;
    bool cancelled = false;
  };

  void ResumeDueRoutines();
  void DropRoutines();
  void DropSubscriptions() { subscriptions_.clear(); }
  void SweepRoutines();
  RoutineHandle Launch(Routine routine, const std::string& invokeName);

  Object* object_ = nullptr;
  Engine* engine_ = nullptr;  // the engine it is registered with
  bool enabled_ = true;
  bool updates_ = false;  // its class has an Update of its own
  bool hitTested_ = false;  // a Button, Image or Text: a look at the UI asks whether it is enabled
  bool awake_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable has run and OnDisable has not since
  bool destroyed_ = false;
  bool startQueued_ = false;
  bool pendingWake_ = false;
  std::size_t registryIndex_ = 0;
  std::vector<RoutineEntry> routines_;
  std::vector<Connection> subscriptions_;  // made with Subscribe while active
  std::vector<Connection> lifelong_;       // kept until destruction
  Lifetime lifetime_;
};
