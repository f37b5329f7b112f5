#pragma once
// CharacterFigure: one character drawn in code, standing on a point: shirt, skin, hair and hat
// tell the characters apart (by their FigureLook), the pose is a Figure's (0 idle, 1..3 the
// three chant stages, 4 pointing at `pointAt`), a speaker glows in its outline colour, and a
// character seen from behind shows the back of its head. Drawn by WorldRenderer for each Figure
// and by UiRenderer inside the images that show one.
#include <vector>

#include "platform/Color.h"
#include "platform/FigureLook.h"
#include "platform/Math.h"
#include "platform/Rect.h"

class Painter;

class CharacterFigure {
public:
  struct Look {
    Color shirt, skin, hair, hat;
    int hatStyle = 0;
    bool longHair = false;
  };

  struct Pose {
    Vec2 feet;
    float unit = 1;  // screen pixels per body unit (a figure is about 2.1 units tall with its hat)
    int mode = 0;
    double time = 0;  // seconds, for the chant's bobbing and waving
    Vec2 pointAt;
    bool facingAway = false;
    bool glow = false;
    Color glowColor;
    float glowWidth = 0;
    // A convex outline painted opaque over the figure later in the frame (the rug of a table in
    // front of it), or none: a part wholly inside it is left out.
    const std::vector<Vec2>* coveredBy = nullptr;
  };

  static Look LookFor(FigureLook look);
  static void Draw(Painter& painter, const Look& look, const Pose& pose);
  // The square round the head of a figure standing still at `feet` with `unit` (a chanting
  // figure bobs a little above it).
  static Rect Face(Vec2 feet, float unit);
};
