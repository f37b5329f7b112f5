#pragma once
// Tutorial_Manager: owns the tutorial's hand pointer. When it first runs it shows the pointer
// while the stored tutorial flag is pending; HandOff() (bound to the pointer's "Skip" control)
// marks the tutorial done and hides the pointer. First_Level_Tutorial_Manager derives from it,
// replaces the first run and ends its guidance on HandOff too.
#include "platform/Component.h"
#include "platform/Math.h"

class GameSetting;
class Object;
class RectTransform;

class Tutorial_Manager : public Component {
public:
  RectTransform* _Hand = nullptr;
  GameSetting* _GameSetting = nullptr;
  bool _EnableTotorial = false;

  virtual void HandOff();
  // Shows (value) or hides the pointer, moves it under `parent` at anchored position `pos` and
  // gives it the local scale `_scale`.
  void Set_Hand(Vec2 pos, Object* parent, bool value, Vec3 _scale);

protected:
  void Start() override;
  void OnEnable() override {}
  void OnDisable() override {}
};
