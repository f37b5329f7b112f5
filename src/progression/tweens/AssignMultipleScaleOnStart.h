#pragma once
// AssignMultipleScaleOnStart: grows a list of objects from ScaleStart to ScaleEnd one after
// another, each DelayFactor later than the one before; objects switched off are passed over.
// Placed on screens; grows them by itself when it becomes active (OnEnableBool). The objects
// are expected to live at least as long as this component (usually they are its children).
#include <vector>

#include "platform/Component.h"
#include "platform/Ease.h"
#include "platform/Math.h"

class Object;

class AssignMultipleScaleOnStart : public Component {
public:
  Vec3 ScaleStart{0, 0, 0};
  Vec3 ScaleEnd{1, 1, 1};
  std::vector<Object*> ObjToScale;
  float speed = 0;  // seconds per growth
  bool OnEnableBool = false;
  float DelayFactor = 0;
  float initialDelay = 0;
  Ease SpeedType = Ease::Linear;
  bool Out_Of_Time_Scale = false;  // grow on real time

  void AssignScales();
  // Lands every active object on ScaleEnd in the next tween step, without delay.
  void SkipAnimation();
  // Pauses the tweens of every object that is still there.
  void DisableAll();

protected:
  void OnEnable() override;
  void OnDestroy() override;
};
