#pragma once
// Outline: a highlight drawn around its object while the component is enabled (Enabled() is
// the highlight). The window front end draws it; game code switches it with SetEnabled.
#include "platform/Color.h"
#include "platform/Component.h"

class Outline : public Component {
public:
  Color color{1, 1, 0, 1};
  float width = 2;  // pixels
};
