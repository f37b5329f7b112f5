#pragma once
// Painter: the drawing primitives of the window front end on one SDL renderer, in screen pixels
// with the UI model's origin (bottom-left, y up); it turns them into SDL's top-left frame.
// Shapes are filled triangle fans, so rounded panels, discs and radial wipes need no pictures.
// Shapes are batched: consecutive fills go to the renderer as one draw, which a software
// rasteriser needs far more than a GPU does; a texture, a clear or Flush() sends the batch first,
// so the picture keeps the order of the calls. Opaque and translucent fills share one blended
// batch: on the software GL renderer, switching blending off for every batch of opaque fills
// made the frame slower. Only a large opaque layer (the world's floor, a table) is worth a batch
// of its own drawn without blending (FlushOpaque). Convex shapes (discs, rounded panels, convex
// polygons) are cut from their outline alone, not as wedges meeting at the middle: a tiled
// rasteriser works through every tile a triangle crosses, and many long wedges cross the same
// tiles many times; the pixels filled are the same. Used by UiRenderer, WorldRenderer and
// BannerRenderer; FrontEnd flushes before it presents or reads.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/Color.h"
#include "platform/Math.h"
#include "platform/Rect.h"

class Painter {
public:
  Painter(SDL_Renderer* renderer, Vec2 screenSize);

  SDL_Renderer* Renderer() const { return renderer_; }
  Vec2 ScreenSize() const { return screen_; }
  // For a painter that follows the window's size (flush first).
  void SetScreenSize(Vec2 screenSize) { screen_ = screenSize; }

  void Clear(Color color);
  void FillRect(const Rect& rect, Color color);
  void FillRoundedRect(const Rect& rect, float radius, Color color);
  // The part of that panel below `top` where `top` crosses its straight sides, else the whole
  // panel: the same pixels there (a shadow whose upper part an opaque panel covers).
  void FillRoundedRectBelow(const Rect& rect, float radius, float top, Color color);
  // A vertical blend from `bottom` to `top`.
  void FillGradient(const Rect& rect, Color bottom, Color top);
  void FillEllipse(Vec2 center, float rx, float ry, Color color);
  void FillCircle(Vec2 center, float r, Color color) { FillEllipse(center, r, r, color); }
  // A pie slice from `startDegrees` (0 = right, counter-clockwise positive) over `sweepDegrees`
  // (negative: clockwise).
  void FillPie(Vec2 center, float r, float startDegrees, float sweepDegrees, Color color);
  // A polygon whose whole outline can be seen from the mean of its points: a convex one, or a
  // regular star.
  void FillPolygon(const std::vector<Vec2>& points, Color color);
  // A convex polygon (or one whose points lie on a line: nothing is drawn).
  void FillConvexPolygon(const std::vector<Vec2>& points, Color color);
  // The band between two closed outlines with the same number of points, point i of one facing
  // point i of the other (a border drawn without filling what it surrounds).
  void FillRing(const std::vector<Vec2>& outer, const std::vector<Vec2>& inner, Color color);
  void FillTriangle(Vec2 a, Vec2 b, Vec2 c, Color color) { FillConvexPolygon({a, b, c}, color); }
  // A thick line with round ends.
  void Line(Vec2 a, Vec2 b, float width, Color color);
  void DrawTexture(SDL_Texture* texture, const Rect& rect, float alpha = 1);
  // Sends the batched shapes to the renderer.
  void Flush();
  // The same, drawn without blending when every batched fill is opaque (the same picture).
  void FlushOpaque();

  // What the painter has sent to the renderer since it was made: the cost of a frame on a
  // software rasteriser is its draws and the pixels they cover (painter pixels; a shape counts
  // its whole area, off the screen or not).
  struct Counts {
    std::uint64_t clears = 0;
    std::uint64_t shapeDraws = 0;    // batches of fills
    std::uint64_t triangles = 0;     // in those batches
    std::uint64_t textureDraws = 0;  // pictures and texts
    double blendedPixels = 0;        // covered by blended fills and by pictures
    double opaquePixels = 0;         // covered by fills drawn without blending
    Counts& operator+=(const Counts& o);
  };
  const Counts& Sent() const { return sent_; }

  static Color Shade(Color c, float factor);
  static Color WithAlpha(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

private:
  SDL_FPoint ToSdl(Vec2 p) const { return {p.x, screen_.y - p.y}; }
  static SDL_Color ToSdl(Color c);
  // Draws the batch with `mode` and empties it.
  void Send(SDL_BlendMode mode);
  // The area of the batched triangles.
  double CoveredPixels() const;
  void Fan(Vec2 center, const std::vector<Vec2>& rim, Color color, bool closed);
  // The outline of a rounded panel into rim_, counter-clockwise from its bottom edge: four
  // corner arcs of kCornerPoints each, the bottom-right first; false where it is a plain
  // rectangle (a radius under a pixel).
  bool RoundedRim(const Rect& rect, float radius);
  static constexpr int kCornerPoints = 9;
  // Triangles of the convex outline `rim` from its own points: each pass cuts off every other
  // corner, so a big shape ends as a few large triangles inside a rim of small ones.
  void Convex(const std::vector<Vec2>& rim, Color color);

  SDL_Renderer* renderer_;
  Vec2 screen_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  bool opaque_ = true;  // every batched fill is opaque
  std::vector<Vec2> rim_;  // scratch outline of the shape being built
  std::vector<int> corners_, kept_;  // scratch of Convex
  Counts sent_;
};
