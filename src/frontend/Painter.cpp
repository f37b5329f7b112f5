/*
 * Fills are turned into coloured triangles that pile up in vertices_ and indices_ until Send
 * passes them to SDL in one geometry call and empties both. Curved shapes first build an outline
 * in rim_, which Convex or Fan then cuts into triangles. Each fill also updates opaque_, which
 * FlushOpaque reads to decide whether blending can be left out. Textures bypass the batch, so
 * DrawTexture flushes first to keep the order of the calls. Callers must flush after their last
 * fill, or it never reaches the renderer.
 */
#include "frontend/Painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;

// Corners for a full outline grow with the radius between two limits: radius 10 gives 12, radius
// 50 gives 30, and from 120 up it stays at 72.
int Segments(float r) { return std::clamp(static_cast<int>(r * 0.6f), 12, 72); }
}  // namespace

Painter::Painter(SDL_Renderer* renderer, Vec2 screenSize) : renderer_(renderer), screen_(screenSize) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// Adding 0.5 rounds to the nearest step, so an alpha of 0.999 becomes 255 and counts as opaque in
// the batch.
SDL_Color Painter::ToSdl(Color c) {
  auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// Scales the colour channels only and keeps alpha. A factor above 1 brightens until a channel
// reaches 1.
Color Painter::Shade(Color c, float factor) {
  return {std::clamp(c.r * factor, 0.0f, 1.0f), std::clamp(c.g * factor, 0.0f, 1.0f),
          std::clamp(c.b * factor, 0.0f, 1.0f), c.a};
}

void Painter::Clear(Color color) {
  // Whatever is batched would be painted over.
  vertices_.clear();
  indices_.clear();
  // An empty batch counts as opaque, and the next fill can only lower the flag.
  opaque_ = true;
  SDL_Color c = ToSdl(color);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
  ++sent_.clears;
  SDL_RenderClear(renderer_);
}

void Painter::FillRect(const Rect& rect, Color color) {
  if (color.a <= 0 || !rect.HasArea()) return;
  FillGradient(rect, color, color);
}

// The corners go in as bottom left, bottom right, top right, top left. The first two carry the
// bottom colour and the last two the top one, and the renderer interpolates between them. One
// translucent end is enough to make the whole batch non-opaque.
void Painter::FillGradient(const Rect& rect, Color bottom, Color top) {
  if (!rect.HasArea() || (bottom.a <= 0 && top.a <= 0)) return;
  SDL_Color b = ToSdl(bottom), t = ToSdl(top);
  opaque_ = opaque_ && b.a == 255 && t.a == 255;
  SDL_FPoint p0 = ToSdl(rect.Min()), p1 = ToSdl(rect.Max());
  const int first = static_cast<int>(vertices_.size());
  vertices_.insert(vertices_.end(), {{{p0.x, p0.y}, b, {0, 0}}, {{p1.x, p0.y}, b, {0, 0}},
                                     {{p1.x, p1.y}, t, {0, 0}}, {{p0.x, p1.y}, t, {0, 0}}});
  indices_.insert(indices_.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

void Painter::Flush() { Send(SDL_BLENDMODE_BLEND); }

void Painter::FlushOpaque() { Send(opaque_ ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND); }

void Painter::Send(SDL_BlendMode mode) {
  if (indices_.empty()) return;
  SDL_SetRenderDrawBlendMode(renderer_, mode);
  ++sent_.shapeDraws;
  // The counts must be taken before the batch is emptied below, since both read indices_.
  sent_.triangles += indices_.size() / 3;
  (mode == SDL_BLENDMODE_NONE ? sent_.opaquePixels : sent_.blendedPixels) += CoveredPixels();
  SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                     static_cast<int>(indices_.size()));
  // Blending is the renderer's resting state, set in the constructor, so an opaque batch has to
  // put it back.
  if (mode != SDL_BLENDMODE_BLEND) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  vertices_.clear();
  indices_.clear();
  opaque_ = true;
}

Painter::Counts& Painter::Counts::operator+=(const Counts& o) {
  clears += o.clears;
  shapeDraws += o.shapeDraws;
  triangles += o.triangles;
  textureDraws += o.textureDraws;
  blendedPixels += o.blendedPixels;
  opaquePixels += o.opaquePixels;
  return *this;
}

// Sums half the absolute cross product of two edges per triangle, so winding does not matter. A 10
// by 4 rectangle is two triangles of 20, giving 40. Overlapping shapes are each counted in full.
double Painter::CoveredPixels() const {
  double area = 0;
  for (std::size_t i = 0; i + 2 < indices_.size(); i += 3) {
    const SDL_FPoint a = vertices_[indices_[i]].position, b = vertices_[indices_[i + 1]].position,
                     c = vertices_[indices_[i + 2]].position;
    area += std::abs(static_cast<double>(b.x - a.x) * (c.y - a.y) - static_cast<double>(c.x - a.x) * (b.y - a.y)) / 2;
  }
  return area;
}

// The centre is vertex `first` and the rim follows it. Each pair of neighbouring rim points makes
// a wedge, and `closed` adds the one from the last point back to the first. With four rim points
// that is (first, first + 4, first + 1).
void Painter::Fan(Vec2 center, const std::vector<Vec2>& rim, Color color, bool closed) {
  if (color.a <= 0 || rim.size() < 2) return;
  SDL_Color c = ToSdl(color);
  opaque_ = opaque_ && c.a == 255;
  const int first = static_cast<int>(vertices_.size());
  vertices_.push_back({ToSdl(center), c, {0, 0}});
  for (Vec2 p : rim) vertices_.push_back({ToSdl(p), c, {0, 0}});
  int n = static_cast<int>(rim.size());
  for (int i = 0; i + 1 < n; ++i) indices_.insert(indices_.end(), {first, first + i + 1, first + i + 2});
  if (closed) indices_.insert(indices_.end(), {first, first + n, first + 1});
}

// corners_ holds vertex indices, not positions in `rim`, so later passes reuse the same vertices.
// Five corners 0 to 4 give triangles 0-1-2 and 2-3-4 and keep 0, 2, 4, which form the last one: n
// corners always make n - 2 triangles. `rim` may be rim_ itself, so this method must not write to
// rim_.
void Painter::Convex(const std::vector<Vec2>& rim, Color color) {
  if (color.a <= 0 || rim.size() < 3) return;
  SDL_Color c = ToSdl(color);
  opaque_ = opaque_ && c.a == 255;
  corners_.clear();
  for (Vec2 p : rim) {
    corners_.push_back(static_cast<int>(vertices_.size()));
    vertices_.push_back({ToSdl(p), c, {0, 0}});
  }
  while (corners_.size() > 3) {
    kept_.clear();
    const std::size_t n = corners_.size();
    for (std::size_t i = 0; i < n; i += 2) {
      kept_.push_back(corners_[i]);
      // The modulo closes the outline on an even count: with four corners, the second triangle is
      // 2-3-0. On an odd count the last corner has no partner and is just kept.
      if (i + 1 < n) indices_.insert(indices_.end(), {corners_[i], corners_[i + 1], corners_[(i + 2) % n]});
    }
    corners_.swap(kept_);
  }
  // An even count of corners ends in two, which the last pass has already joined.
  if (corners_.size() == 3) indices_.insert(indices_.end(), {corners_[0], corners_[1], corners_[2]});
}

void Painter::FillRoundedRect(const Rect& rect, float radius, Color color) {
  if (!rect.HasArea()) return;
  if (!RoundedRim(rect, radius)) return FillRect(rect, color);
  Convex(rim_, color);
}

void Painter::FillRoundedRectBelow(const Rect& rect, float radius, float top, Color color) {
  if (!rect.HasArea()) return;
  if (!RoundedRim(rect, radius)) return FillRect(rect, color);
  // The right side runs from the last point of the first corner up to the second corner; the
  // left side down from the third to the fourth.
  const Vec2 right = rim_[kCornerPoints - 1], rightTop = rim_[kCornerPoints];
  const Vec2 left = rim_[3 * kCornerPoints];
  if (!(top > right.y && top < rightTop.y)) return Convex(rim_, color);
  // With 9 points per corner, this drops points 9 to 26, the two upper arcs, and puts two points
  // at height `top` in their place. The outline goes from 36 points to 20 and stays convex and
  // counter-clockwise, as Convex needs.
  rim_.erase(rim_.begin() + kCornerPoints, rim_.begin() + 3 * kCornerPoints);
  rim_.insert(rim_.begin() + kCornerPoints, {{right.x, top}, {left.x, top}});
  Convex(rim_, color);
}

bool Painter::RoundedRim(const Rect& rect, float radius) {
  // Half the shorter side is the largest radius at which opposite arcs still meet without
  // crossing, so a larger one turns the short ends into half circles.
  radius = std::clamp(radius, 0.0f, std::min(rect.width, rect.height) / 2);
  if (radius < 1) return false;
  std::vector<Vec2>& rim = rim_;
  rim.clear();
  const int steps = kCornerPoints - 1;
  const Vec2 corners[4] = {{rect.x + rect.width - radius, rect.y + radius},
                           {rect.x + rect.width - radius, rect.y + rect.height - radius},
                           {rect.x + radius, rect.y + rect.height - radius},
                           {rect.x + radius, rect.y + radius}};
  for (int k = 0; k < 4; ++k) {
    // Each arc covers 90 degrees in 8 steps of 11.25, the first from -90 (straight down) to 0
    // (right). The next arc starts at the angle where the last one ended, so the straight sides
    // need no points of their own.
    float start = -90.0f + 90.0f * static_cast<float>(k);
    for (int i = 0; i <= steps; ++i) {
      float a = (start + 90.0f * static_cast<float>(i) / steps) * kDeg;
      rim.push_back({corners[k].x + radius * std::cos(a), corners[k].y + radius * std::sin(a)});
    }
  }
  return true;
}

void Painter::FillEllipse(Vec2 center, float rx, float ry, Color color) {
  if (rx <= 0 || ry <= 0) return;
  int n = Segments(std::max(rx, ry));
  std::vector<Vec2>& rim = rim_;
  rim.clear();
  for (int i = 0; i < n; ++i) {
    float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n);
    rim.push_back({center.x + rx * std::cos(a), center.y + ry * std::sin(a)});
  }
  Convex(rim, color);
}

// Uses a fan around the centre because a slice of more than half a turn is not convex. The rim
// gets its share of the full circle's corners: radius 50 over 90 degrees gives 30 * 90 / 360 =
// 7.5, cut to 7, plus 1, so 8 wedges. The fan stays open, or a wedge would join the two ends.
void Painter::FillPie(Vec2 center, float r, float startDegrees, float sweepDegrees, Color color) {
  if (r <= 0 || sweepDegrees == 0) return;
  int n = std::max(2, static_cast<int>(Segments(r) * std::abs(sweepDegrees) / 360.0f) + 1);
  std::vector<Vec2>& rim = rim_;
  rim.clear();
  for (int i = 0; i <= n; ++i) {
    float a = (startDegrees + sweepDegrees * static_cast<float>(i) / static_cast<float>(n)) * kDeg;
    rim.push_back({center.x + r * std::cos(a), center.y + r * std::sin(a)});
  }
  Fan(center, rim, color, false);
}

void Painter::FillPolygon(const std::vector<Vec2>& points, Color color) {
  if (points.size() < 3) return;
  Vec2 c{};
  for (Vec2 p : points) c = c + p;
  Fan(c * (1.0f / static_cast<float>(points.size())), points, color, true);
}

void Painter::FillConvexPolygon(const std::vector<Vec2>& points, Color color) { Convex(points, color); }

// Outer and inner points alternate, so outer point i is at first + 2i and its inner partner right
// after it. Each step joins two neighbouring pairs with two triangles, and the modulo leads the
// last pair back to the first.
void Painter::FillRing(const std::vector<Vec2>& outer, const std::vector<Vec2>& inner, Color color) {
  if (color.a <= 0 || outer.size() < 3 || outer.size() != inner.size()) return;
  SDL_Color c = ToSdl(color);
  opaque_ = opaque_ && c.a == 255;
  const int first = static_cast<int>(vertices_.size());
  const int n = static_cast<int>(outer.size());
  for (int i = 0; i < n; ++i) {
    vertices_.push_back({ToSdl(outer[i]), c, {0, 0}});
    vertices_.push_back({ToSdl(inner[i]), c, {0, 0}});
  }
  for (int i = 0; i < n; ++i) {
    const int o = first + 2 * i, in = o + 1, o2 = first + 2 * ((i + 1) % n), in2 = o2 + 1;
    indices_.insert(indices_.end(), {o, o2, in, in, o2, in2});
  }
}

void Painter::Line(Vec2 a, Vec2 b, float width, Color color) {
  Vec2 d = b - a;
  float len = std::sqrt(d.x * d.x + d.y * d.y);
  // Ends this close give no usable direction and would divide by almost zero, so the line becomes
  // a single disc.
  if (len < 1e-3f) return FillCircle(a, width / 2, color);
  // A normal half the width long, added and subtracted at both ends to give the four corners of
  // the bar.
  Vec2 n{-d.y / len * width / 2, d.x / len * width / 2};
  FillConvexPolygon({a + n, b + n, b - n, a - n}, color);
  FillCircle(a, width / 2, color);
  FillCircle(b, width / 2, color);
}

void Painter::DrawTexture(SDL_Texture* texture, const Rect& rect, float alpha) {
  if (!texture || !rect.HasArea()) return;
  Flush();
  SDL_SetTextureAlphaMod(texture, static_cast<Uint8>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
  // SDL wants the top edge measured downwards: on a 1080 high screen, a rect at y 100 with height
  // 50 lands at 930.
  SDL_FRect r{rect.x, screen_.y - rect.y - rect.height, rect.width, rect.height};
  ++sent_.textureDraws;
  sent_.blendedPixels += static_cast<double>(rect.width) * rect.height;
  SDL_RenderCopyF(renderer_, texture, nullptr, &r);
}
