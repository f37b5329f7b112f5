#pragma once
// Camera_Manager: hands the scene camera to whoever asks on CameraEvents.GetCamera (the seats,
// when they are seated). One per gameplay scene.
#include "platform/Component.h"

class Camera;

class Camera_Manager : public Component {
public:
  Camera* _Camera = nullptr;

  Camera* GetCamera() { return _Camera; }

protected:
  void OnEnable() override;
};
