#pragma once
// Camera: the view the scene is drawn from. It looks along its object's forward axis (+Z) with
// its up axis up. Screen points are pixels, origin bottom-left, y up; a screen point's z is the
// distance in front of the camera. Main() is the first camera that became active and enabled
// among those still so; the game's name tags turn towards it.
#include <vector>

#include "platform/Canvas.h"
#include "platform/Component.h"
#include "platform/Math.h"

class Camera : public Component {
public:
  bool orthographic = false;
  float orthographicSize = 5;  // half the view's height in world units
  float fieldOfView = 60;      // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;

  Vec3 WorldToScreen(Vec3 world, Vec2 screenSize = Canvas::ScreenSize()) const;
  Vec3 ScreenToWorld(Vec3 screen, Vec2 screenSize = Canvas::ScreenSize()) const;

  static Camera* Main();

protected:
  void OnEnable() override;
  void OnDisable() override;
};
