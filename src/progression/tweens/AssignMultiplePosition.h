#pragma once
// AssignMultiplePosition: slides a list of UI elements from their start to their end anchored
// positions one after another, each DelayFactor later than the one before. Placed on screens;
// slides in by itself when it becomes active (OnEnableBool), and its two operations may be bound
// to controls.
#include <vector>

#include "platform/Component.h"
#include "platform/Ease.h"
#include "platform/Math.h"

class Object;

class AssignMultiplePosition : public Component {
public:
  std::vector<Object*> ObjToPosition;  // elements with a RectTransform; others are passed over
  std::vector<Vec3> PositionsStart;    // one per element, x and y used
  std::vector<Vec3> PositionsEnd;      // one per element, x and y used
  float speed = 0;                     // seconds per slide
  bool OnEnableBool = false;
  float DelayFactor = 0;
  float initialDelay = 0;
  Ease SpeedType = Ease::Linear;

  // Puts every element on its start position and slides it to its end position.
  void AssignPosition();
  // Slides every element from where it is back to its start position.
  void CloseEverything();

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  enum class Direction { In, Out };
  void Slide(Direction direction);
};
