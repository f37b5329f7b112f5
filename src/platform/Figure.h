#pragma once
// Figure: a character drawn in the world, standing on its object's position and facing the
// object's forward direction. The game attaches it to a seat (MatchTemplates::Seat) and says
// who sits there (`look`, set as the seat is taken); the window draws every enabled Figure of
// the active scene, far to near among the tables. The pose is the `animator`'s kPose parameter
// (0 idle, 1..3 the three chant stages, 4 pointing at the table's centre); while `outline` is
// enabled the figure glows in its colour; a Marker stands at the `markerAnchor` of the figure
// it points at. The pointers are to components and objects of the figure's own object tree.
#include "platform/Component.h"
#include "platform/FigureLook.h"

class Animator;
class Object;
class Outline;

class Figure : public Component {
public:
  // The animator parameter that holds the pose.
  static constexpr const char* kPose = "Mode";

  FigureLook look;
  const Animator* animator = nullptr;  // none: idle
  const Outline* outline = nullptr;    // none: never glows
  const Object* markerAnchor = nullptr;
};
