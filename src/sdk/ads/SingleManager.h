#pragma once
// SingleManager<T>: the one-instance rule of the ad format managers and the review manager. A
// manager component joins its run's list of its kind (T::kSlot in RunContext) when it is created,
// and becomes the run's one if none of its kind is; Instance() returns the run's one, else the
// oldest live one (which it then makes the run's), else nullptr. A destroyed manager leaves the
// list, so the hub never reaches a dead one.
#include "platform/Component.h"
#include "platform/RunContext.h"

template <class T>
class SingleManager : public Component {
public:
  static T* Instance() {
    RunContext::OneOf& kind = RunContext::Current().*T::kSlot;
    if (!kind.registered && !kind.live.empty()) kind.registered = kind.live.front();
    return static_cast<T*>(static_cast<SingleManager*>(kind.registered));
  }

protected:
  // Kept as the base type: while the base is built or torn down the object is not yet (or no
  // longer) a T.
  SingleManager() : kind_(RunContext::Current().*T::kSlot) {
    kind_.Join(this);
    if (!kind_.registered) kind_.registered = this;
  }
  ~SingleManager() override { kind_.Leave(this); }

private:
  RunContext::OneOf& kind_;  // this manager's run's list of its kind
};
