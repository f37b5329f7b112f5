#include "frontend/CharacterFigure.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "frontend/Painter.h"

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
// In units: the hip above the feet, the head's centre above the hip (over the body, which
// starts 0.08 below the hip and is 0.68 tall), the head's radius.
constexpr float kHipHeight = 0.42f;
constexpr float kHeadAboveHip = -0.08f + 0.68f + 0.26f;
constexpr float kHeadRadius = 0.3f;

Vec2 Polar(Vec2 c, float r, float degrees) {
  float a = degrees * kPi / 180.0f;
  return {c.x + r * std::cos(a), c.y + r * std::sin(a)};
}

// Whether `box` lies inside the convex `outline` (either way round) with a pixel to spare, so
// that whatever fills the outline fills every pixel of the box.
bool Inside(const Rect& box, const std::vector<Vec2>* outline) {
  if (!outline || outline->size() < 3) return false;
  const std::vector<Vec2>& o = *outline;
  float twiceArea = 0;
  for (std::size_t i = 0; i < o.size(); ++i) {
    const Vec2 a = o[i], b = o[(i + 1) % o.size()];
    twiceArea += a.x * b.y - b.x * a.y;
  }
  const float turn = twiceArea > 0 ? 1.0f : -1.0f;
  const Vec2 corners[4] = {box.Min(), {box.x + box.width, box.y}, box.Max(), {box.x, box.y + box.height}};
  for (std::size_t i = 0; i < o.size(); ++i) {
    const Vec2 a = o[i], edge = o[(i + 1) % o.size()] - a;
    const float length = std::hypot(edge.x, edge.y);
    if (length <= 0) continue;
    for (Vec2 p : corners) {
      const Vec2 d = p - a;
      if (turn * (edge.x * d.y - edge.y * d.x) / length < 1) return false;
    }
  }
  return true;
}
}  // namespace

Rect CharacterFigure::Face(Vec2 feet, float unit) {
  const float r = kHeadRadius * unit;
  const Vec2 head{feet.x, feet.y + (kHipHeight + kHeadAboveHip) * unit};
  return {head.x - r, head.y - r, 2 * r, 2 * r};
}

CharacterFigure::Look CharacterFigure::LookFor(FigureLook figure) {
  static constexpr Color kShirts[] = {{0.93f, 0.26f, 0.3f, 1}, {0.2f, 0.5f, 0.95f, 1}, {0.2f, 0.75f, 0.4f, 1},
                                      {0.6f, 0.35f, 0.85f, 1}, {1.0f, 0.55f, 0.15f, 1}, {0.1f, 0.7f, 0.72f, 1},
                                      {0.95f, 0.4f, 0.7f, 1},  {0.95f, 0.8f, 0.15f, 1}};
  static constexpr Color kSkins[] = {{0.98f, 0.84f, 0.7f, 1}, {0.87f, 0.68f, 0.5f, 1},
                                     {0.72f, 0.52f, 0.36f, 1}, {0.55f, 0.38f, 0.26f, 1}};
  static constexpr Color kHair[] = {{0.15f, 0.1f, 0.08f, 1}, {0.4f, 0.22f, 0.1f, 1},
                                    {0.1f, 0.1f, 0.12f, 1}, {0.6f, 0.35f, 0.15f, 1}};
  static constexpr Color kHats[] = {{0.95f, 0.2f, 0.5f, 1}, {0.2f, 0.35f, 0.9f, 1}, {0.98f, 0.78f, 0.1f, 1},
                                    {0.15f, 0.7f, 0.45f, 1}, {0.9f, 0.45f, 0.1f, 1}, {0.55f, 0.2f, 0.75f, 1}};
  unsigned k = static_cast<unsigned>(std::max(figure.character, 0));
  return {kShirts[k % 8], kSkins[(k * 3 + 1) % 4], kHair[(k * 5) % 4], kHats[(k * 7) % 6],
          static_cast<int>(k % 6), figure.longHair};
}

void CharacterFigure::Draw(Painter& painter, const Look& look, const Pose& pose) {
  const float u = pose.unit;
  const int mode = pose.mode;
  const double t = pose.time;
  const float bob = (mode >= 1 && mode <= 3) ? static_cast<float>(std::abs(std::sin(t * 9))) * 0.06f * u : 0;

  Vec2 base = pose.feet;
  Vec2 hip{base.x, base.y + kHipHeight * u + bob};
  Rect body{hip.x - 0.31f * u, hip.y - 0.08f * u, 0.62f * u, 0.68f * u};
  Vec2 head{hip.x, hip.y + kHeadAboveHip * u};
  const float headR = kHeadRadius * u;
  Vec2 shoulderL{body.x + 0.06f * u, body.y + body.height - 0.12f * u};
  Vec2 shoulderR{body.x + body.width - 0.06f * u, shoulderL.y};

  // Hands per pose.
  Vec2 handL{hip.x - 0.4f * u, hip.y + 0.12f * u}, handR{hip.x + 0.4f * u, hip.y + 0.12f * u};
  const float wave = static_cast<float>(std::sin(t * 10)) * 0.12f * u;
  switch (mode) {
    case 1: handR = {head.x + 0.5f * u, head.y + 0.35f * u + wave * 0.5f}; break;
    case 2:
      handL = {hip.x - 0.75f * u, shoulderL.y + wave};
      handR = {hip.x + 0.75f * u, shoulderR.y - wave};
      break;
    case 3:
      handL = {head.x - 0.07f * u, head.y + headR + 0.25f * u};
      handR = {head.x + 0.07f * u, head.y + headR + 0.25f * u};
      break;
    case 4: {
      float dir = pose.pointAt.x >= base.x ? 1.0f : -1.0f;
      if (std::abs(pose.pointAt.x - base.x) < 0.3f * u) dir = 1;
      handR = {shoulderR.x + dir * 0.85f * u - (dir < 0 ? body.width : 0), shoulderR.y + 0.05f * u};
      break;
    }
    default: break;
  }

  const Vec2 shadow{base.x, body.y + 0.02f * u};
  const float shadowRx = 0.5f * u, shadowRy = 0.15f * u;
  if (!Inside({shadow.x - shadowRx, shadow.y - shadowRy, 2 * shadowRx, 2 * shadowRy}, pose.coveredBy))
    painter.FillEllipse(shadow, shadowRx, shadowRy, Color{0, 0, 0, 0.22f});
  if (pose.glow) {
    float glow = std::max(pose.glowWidth * 3, 0.09f * u) * (1.0f + 0.25f * static_cast<float>(std::sin(t * 8)));
    Color c = Painter::WithAlpha(pose.glowColor, 0.85f);
    Rect g{body.x - glow, body.y - glow, body.width + 2 * glow, body.height + 2 * glow};
    painter.FillRoundedRect(g, 0.2f * u + glow, c);
    painter.FillCircle(head, headR + glow, c);
    painter.Line(shoulderL, handL, 0.15f * u + 2 * glow, c);
    painter.Line(shoulderR, handR, 0.15f * u + 2 * glow, c);
  }

  if (look.longHair && !pose.facingAway)
    painter.FillRoundedRect({head.x - headR * 1.1f, head.y - headR * 1.5f, headR * 2.2f, headR * 2.1f}, headR, look.hair);

  const Color sleeve = Painter::Shade(look.shirt, 0.85f);
  painter.Line(shoulderL, handL, 0.15f * u, sleeve);
  painter.Line(shoulderR, handR, 0.15f * u, sleeve);
  painter.FillCircle(handL, 0.085f * u, look.skin);
  painter.FillCircle(handR, 0.085f * u, look.skin);
  painter.FillRoundedRect(body, 0.2f * u, look.shirt);
  painter.FillRoundedRect({body.x, body.y, body.width, body.height * 0.3f}, 0.12f * u, Painter::Shade(look.shirt, 0.8f));

  if (pose.facingAway) {
    painter.FillCircle(head, headR, look.hair);
  } else {
    painter.FillCircle(head, headR, look.skin);
    painter.FillPie(head, headR * 1.04f, 12, 156, look.hair);
    const float eyeY = head.y + 0.0f * u, eyeDx = 0.11f * u;
    for (float s : {-1.0f, 1.0f}) {
      painter.FillCircle({head.x + s * eyeDx, eyeY}, 0.055f * u, Color::White());
      painter.FillCircle({head.x + s * eyeDx, eyeY - 0.01f * u}, 0.03f * u, Color{0.1f, 0.1f, 0.15f, 1});
      painter.FillCircle({head.x + s * 0.19f * u, head.y - 0.1f * u}, 0.04f * u, Color{1, 0.45f, 0.5f, 0.45f});
    }
    if (mode == 4) {
      painter.Line({head.x - 0.17f * u, eyeY + 0.11f * u}, {head.x - 0.05f * u, eyeY + 0.07f * u}, 0.03f * u, look.hair);
      painter.Line({head.x + 0.17f * u, eyeY + 0.11f * u}, {head.x + 0.05f * u, eyeY + 0.07f * u}, 0.03f * u, look.hair);
    }
    Vec2 mouth{head.x, head.y - 0.14f * u};
    const Color lips{0.6f, 0.12f, 0.15f, 1};
    if (mode == 0) {
      painter.FillPie(mouth, 0.08f * u, 180, 180, lips);
    } else {
      float open = mode == 3 ? 0.09f : mode == 4 ? 0.05f : 0.065f + 0.02f * static_cast<float>(std::sin(t * 14));
      painter.FillEllipse(mouth, 0.065f * u, open * u, lips);
    }
  }

  // Hats, so characters are told apart at a glance.
  Vec2 top{head.x, head.y + headR * 0.75f};
  switch (look.hatStyle) {
    case 1:
      painter.FillTriangle({top.x - 0.2f * u, top.y}, {top.x + 0.2f * u, top.y}, {top.x, top.y + 0.45f * u}, look.hat);
      painter.FillCircle({top.x, top.y + 0.45f * u}, 0.06f * u, Color::White());
      break;
    case 2:
      painter.FillPie({top.x, top.y - 0.02f * u}, 0.3f * u, 0, 180, look.hat);
      painter.FillRoundedRect({top.x - 0.05f * u, top.y - 0.06f * u, 0.45f * u, 0.08f * u}, 0.04f * u,
                               Painter::Shade(look.hat, 0.8f));
      break;
    case 3:
      painter.FillEllipse({top.x, top.y + 0.04f * u}, 0.34f * u, 0.16f * u, look.hat);
      painter.FillCircle({top.x, top.y + 0.06f * u}, 0.05f * u, Color{1, 0.85f, 0.2f, 1});
      break;
    case 4:
      painter.FillPolygon({{top.x - 0.22f * u, top.y}, {top.x + 0.22f * u, top.y}, {top.x + 0.26f * u, top.y + 0.22f * u},
                            {top.x, top.y + 0.12f * u}, {top.x - 0.26f * u, top.y + 0.22f * u}},
                           Color{1, 0.82f, 0.15f, 1});
      break;
    case 5:
      painter.FillPie({top.x, top.y - 0.03f * u}, 0.3f * u, 0, 180, look.hat);
      painter.FillCircle({top.x, top.y + 0.3f * u}, 0.07f * u, Color::White());
      break;
    default: break;
  }
  if (mode == 3) {
    Vec2 clap{head.x, head.y + headR + 0.25f * u};
    for (int i = 0; i < 6; ++i) {
      float a = 30.0f + 24.0f * static_cast<float>(i);
      painter.Line(Polar(clap, 0.16f * u, a), Polar(clap, 0.28f * u, a), 0.03f * u, Color{1, 0.9f, 0.2f, 1});
    }
  }
}
