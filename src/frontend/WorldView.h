#pragma once
// WorldView: how the window shows the scene world. The main camera's perspective projection,
// then a zoom about the table's centre so that the floor round the table fills the middle of
// the screen whatever the camera's distance. WorldRenderer frames one each frame; the layout
// tests use the same framing to find where the name tags and speech bubbles land.
#include "platform/Math.h"

class Camera;

class WorldView {
public:
  struct Projected {
    Vec2 point;
    float depth = 0;
    float unit = 0;  // screen pixels per world unit at that depth
    bool visible = false;
  };

  // Frames the table round `tableCenter` on a screen of `screenSize` pixels.
  WorldView(const Camera& camera, Vec2 screenSize, Vec3 tableCenter);

  // Where `world` shows on the screen (origin bottom-left); not visible behind the camera.
  Projected Project(Vec3 world) const;

  // Radius of the floor disc round the table, in world units.
  static constexpr float kFloorRadius = 3.1f;

private:
  Projected Unzoomed(Vec3 world) const;

  const Camera& camera_;
  Vec2 screen_;
  // Points scale by zoom_ about focusFrom_, which is shown at focusTo_.
  float zoom_ = 1;
  Vec2 focusFrom_, focusTo_;
};
