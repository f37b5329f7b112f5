#pragma once
// Animator: the animation controller of a body. Game code drives it through named integer
// parameters (the characters' pose is "Mode", Figure::kPose); the window front end draws a
// Figure in its animator's pose. A parameter never set reads 0.
#include <map>
#include <string>

#include "platform/Component.h"

class Animator : public Component {
public:
  void SetInteger(const std::string& name, int value) { integers_[name] = value; }
  int GetInteger(const std::string& name) const {
    auto it = integers_.find(name);
    return it == integers_.end() ? 0 : it->second;
  }

private:
  std::map<std::string, int> integers_;
};
