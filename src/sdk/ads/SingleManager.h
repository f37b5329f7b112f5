#pragma once
// SingleManager<T>: the one-instance rule of the ad format managers. A manager component
// registers itself when it is created if none of its type is registered; Instance() returns the
// registered one, else the oldest live one (which it then registers), else nullptr. A destroyed
// manager unregisters itself, so the hub never reaches a dead one.
#include <algorithm>
#include <vector>

#include "platform/Component.h"

template <class T>
class SingleManager : public Component {
public:
  static T* Instance() {
    if (!Registered() && !Live().empty()) Registered() = Live().front();
    return static_cast<T*>(Registered());
  }

protected:
  // Kept as the base type: while the base is built or torn down the object is not yet (or no
  // longer) a T.
  SingleManager() {
    Live().push_back(this);
    if (!Registered()) Registered() = this;
  }
  ~SingleManager() override {
    Live().erase(std::remove(Live().begin(), Live().end(), this), Live().end());
    if (Registered() == this) Registered() = nullptr;
  }

private:
  static SingleManager*& Registered() {
    static SingleManager* registered = nullptr;
    return registered;
  }
  static std::vector<SingleManager*>& Live() {
    static std::vector<SingleManager*> live;
    return live;
  }
};
