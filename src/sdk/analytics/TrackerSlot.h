#pragma once
// TrackerSlot<T, Slot, Plain>: the one-tracker rule of the SDK's trackers (Adjust, ByteBrew,
// AppsFlyer). `Slot` is the run's tracker of kind T in RunContext, `Plain` the plain one the run
// owns while no scene tracker has taken its place. Each tracker's Instance(), Awake and
// destructor forward here.
#include <memory>

#include "platform/Component.h"
#include "platform/RunContext.h"

template <class T, T* RunContext::*Slot, std::unique_ptr<Component> RunContext::*Plain>
class TrackerSlot {
public:
  // The current run's tracker; if it has none, a plain one made now and kept by the run.
  static T& Instance() {
    RunContext& run = RunContext::Current();
    if (!(run.*Slot)) {
      auto made = std::make_unique<T>();
      run.*Slot = made.get();
      run.*Plain = std::move(made);
    }
    return *(run.*Slot);
  }

  // From a scene tracker's Awake: it becomes the run's tracker unless another scene tracker
  // already is; a plain one made before gives way and is destroyed. Answers whether it did.
  static bool Wake(RunContext& run, T* tracker) {
    if (run.*Slot && run.*Slot != (run.*Plain).get()) return false;
    run.*Slot = tracker;
    (run.*Plain).reset();
    return true;
  }

  // From a tracker that goes: the run stops naming it.
  static void Leave(RunContext& run, const T* tracker) {
    if (run.*Slot == tracker) run.*Slot = nullptr;
  }
};
