#pragma once
// StandIn: what every outside-service stand-in shares. A service's Current() is the stand-in in
// its slot of the current run's RunContext, else the run's default one (Default): made with the
// default script on its first use in the run, owned by the run's context and gone with the run.
// A stand-in that goes cancels what it left on the run's main-thread queue and empties its slot.
// Each stand-in derives from StandIn<ItsClass, ItsService, &RunContext::itsSlot>, and its
// service's Current() is one line: `return ItsClass::InUse();`.
#include "platform/RunContext.h"
#include "services/MainThreadQueue.h"

template <class Self, class Service, Service* RunContext::*Slot>
class StandIn : public Service {
public:
  // The current run's service: the one in its slot, else the run's default stand-in.
  static Service& InUse() {
    RunContext& run = RunContext::Current();
    Service* inUse = run.*Slot;
    return inUse ? *inUse : run.Own<Self>();
  }
  // The current run's default stand-in, the one an empty slot reads.
  static Self& Default() { return RunContext::Current().Own<Self>(); }

  ~StandIn() override {
    MainThreadQueue::CancelInRun(this);
    RunContext::Leave(Slot, this);
  }

protected:
  StandIn() = default;
};
