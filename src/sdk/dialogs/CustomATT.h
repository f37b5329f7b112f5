#pragma once
// CustomATT: the game's own panels of the tracking-consent explanation. When it first runs it
// shows `landscape` in landscape left and `portait` otherwise, and it reports the "CustomATT"
// screen each time it appears.
#include "platform/Component.h"
#include "platform/Template.h"

class Object;

class CustomATT : public Component {
public:
  Object* portait = nullptr;
  Object* landscape = nullptr;

  // An inactive "CustomATT" layer with "Portrait" and "Landscape" panels, each with a
  // "Box/Continue" button that closes it.
  static Template Prefab();

protected:
  void OnEnable() override;
  void Start() override;
};
