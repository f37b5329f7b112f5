#include "frontend/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "frontend/CharacterFigure.h"
#include "frontend/Painter.h"
#include "frontend/TextCache.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/IconSprite.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/UiQuery.h"

namespace {
constexpr float kPi = std::numbers::pi_v<float>;

bool IsFullScreen(const Rect& r, Vec2 screen) {
  return r.width >= screen.x - 1 && r.height >= screen.y - 1;
}

Color Greyed(Color c) {
  float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
  return {grey * 0.8f + 0.1f, grey * 0.8f + 0.1f, grey * 0.8f + 0.1f, c.a};
}

// Radial fill origins as angles: bottom, right, top, left.
float RadialStart(int origin) {
  static constexpr float kAngles[4] = {-90, 0, 90, 180};
  return kAngles[std::clamp(origin, 0, 3)];
}

// A five-pointed star round `c`, one point up: its tips at `r`, its notches at `r * 0.45`.
std::vector<Vec2> StarPoints(Vec2 c, float r) {
  std::vector<Vec2> points;
  for (int i = 0; i < 10; ++i) {
    const float a = kPi / 2 + kPi * static_cast<float>(i) / 5;
    const float reach = i % 2 == 0 ? r : r * 0.45f;
    points.push_back({c.x + reach * std::cos(a), c.y + reach * std::sin(a)});
  }
  return points;
}
}  // namespace

void UiRenderer::Draw() {
  auto canvases = UiQuery::CanvasesFrontToBack();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) DrawCanvas(**it);
}

void UiRenderer::DrawCanvas(Canvas& canvas) {
  Object* root = canvas.GetObject();
  DrawObject(*root, canvas);
}

void UiRenderer::DrawObject(Object& object, Canvas& canvas) {
  if (!object.ActiveInHierarchy()) return;
  if (auto* own = object.GetComponent<Canvas>(); own && own != &canvas) return;
  if (auto* rt = object.GetComponent<RectTransform>()) {
    Rect rect = rt->ScreenRect();
    if (auto* image = object.GetComponent<Image>(); image && image->Enabled()) {
      auto* button = object.GetComponent<Button>();
      DrawImage(*image, rect, button != nullptr, !button || (button->Interactable() && button->Enabled()));
    }
    if (auto* text = object.GetComponent<Text>(); text && text->Enabled()) {
      float unit = canvas.ScaleFactor();
      Rect local = rt->LocalRect();
      float scale = local.width > 0 ? rect.width / (local.width * unit) : 1.0f;
      DrawLabel(painter_, texts_, *text, rect, static_cast<float>(text->FontSize()) * unit,
                local.width * unit, scale);
    }
  }
  for (Object* child : object.Children()) DrawObject(*child, canvas);
}

UiRenderer::UiRenderer(Painter& painter, TextCache& texts)
    : painter_(painter), texts_(texts), pictures_(painter.Renderer()) {}

void UiRenderer::DrawImage(const Image& image, const Rect& rect, bool isButton, bool interactable) {
  if (!rect.HasArea()) return;
  if (SDL_Texture* picture = pictures_.Find(image.sprite)) {
    painter_.DrawTexture(picture, rect, image.color.a);
    return;
  }
  Color color = interactable ? image.color : Greyed(image.color);
  if (image.sprite == IconSprite::Coin) return DrawCoin(rect, color.a);
  if (image.sprite == IconSprite::StarOutline || image.sprite == IconSprite::StarFilled)
    return DrawStar(rect, image.sprite == IconSprite::StarFilled, color);
  if (image.sprite == IconSprite::Table) return DrawTable(rect, color.a);
  if (image.sprite == IconSprite::Speaker) return DrawSpeaker(rect, color);
  if (image.sprite == IconSprite::Hand) return DrawHand(rect, color.a);
  const float fill = image.type == Image::Type::Filled ? image.FillAmount() : 1.0f;
  if (fill <= 0) return;

  if (image.type == Image::Type::Filled && image.fillMethod == Image::FillMethod::Radial360) {
    float sweep = 360.0f * fill * (image.fillClockwise ? -1.0f : 1.0f);
    painter_.FillPie(rect.Center(), std::min(rect.width, rect.height) / 2,
                     RadialStart(image.fillOrigin), sweep, color);
    return;
  }
  Rect shown = rect;
  if (image.type == Image::Type::Filled) {
    if (image.fillMethod == Image::FillMethod::Horizontal) {
      shown.width = rect.width * fill;
      if (image.fillOrigin == 1) shown.x = rect.x + rect.width - shown.width;
    } else {
      shown.height = rect.height * fill;
      if (image.fillOrigin == 1) shown.y = rect.y + rect.height - shown.height;
    }
  }

  if (isButton) {
    float radius = std::min(rect.height * 0.35f, 48.0f);
    Rect shadow = shown;
    shadow.y -= 8;
    // Under an opaque button only the shadow's lower edge shows.
    if (color.a >= 1)
      painter_.FillRoundedRectBelow(shadow, radius, shown.y + radius, Painter::Shade(color, 0.62f));
    else
      painter_.FillRoundedRect(shadow, radius, Painter::Shade(color, 0.62f));
    painter_.FillRoundedRect(shown, radius, color);
    Rect gloss{shown.x + radius * 0.5f, shown.y + shown.height * 0.55f, shown.width - radius,
               shown.height * 0.35f};
    painter_.FillRoundedRect(gloss, gloss.height / 2, Color{1, 1, 1, 0.18f * color.a});
    return;
  }
  if (image.figure) return DrawDisc(shown, color, image.figure);
  if (image.sprite == IconSprite::RewardedBadge) return DrawRewardedBadge(rect, color.a);
  if (image.sprite == IconSprite::Padlock) return DrawPadlock(rect, color);
  // Square pictures (row icons) read best as discs.
  if (!image.sprite.empty() && rect.width <= rect.height * 1.2f) return DrawDisc(shown, color, std::nullopt);
  if (IsFullScreen(rect, painter_.ScreenSize())) {
    painter_.FillRect(shown, color);
    return;
  }
  painter_.FillRoundedRect(shown, std::min(24.0f, std::min(rect.width, rect.height) / 4), color);
}

void UiRenderer::DrawDisc(const Rect& rect, Color color, const std::optional<FigureLook>& figure) {
  const float r = std::min(rect.width, rect.height) / 2;
  const Vec2 c = rect.Center();
  painter_.FillCircle(c, r, Painter::Shade(color, 0.7f));
  painter_.FillCircle(c, r * 0.86f, color);
  if (!figure) return;
  CharacterFigure::Pose pose;
  pose.feet = {c.x, c.y - r * 0.85f};
  pose.unit = r * 0.78f;
  pose.pointAt = pose.feet;
  CharacterFigure::Draw(painter_, CharacterFigure::LookFor(*figure), pose);
}

void UiRenderer::DrawRewardedBadge(const Rect& rect, float alpha) {
  const Vec2 c = rect.Center();
  const float r = std::min(rect.width, rect.height) / 2;
  painter_.FillCircle(c, r, Color{0.15f, 0.6f, 0.25f, alpha});
  painter_.FillCircle(c, r * 0.82f, Color{0.3f, 0.85f, 0.4f, alpha});
  painter_.FillTriangle({c.x - r * 0.28f, c.y - r * 0.38f}, {c.x - r * 0.28f, c.y + r * 0.38f}, {c.x + r * 0.42f, c.y},
                        Color{1, 1, 1, alpha});
}

void UiRenderer::DrawPadlock(const Rect& rect, Color tint) {
  const float s = std::min(rect.width, rect.height);
  const Vec2 c = rect.Center();
  const Color gold{1, 0.78f, 0.2f, tint.a}, dark{0.35f, 0.25f, 0.1f, tint.a};
  // The shackle: a thick arch over the body.
  const float r = s * 0.22f;
  const Vec2 arch{c.x, c.y + s * 0.05f};
  Vec2 previous{arch.x + r, arch.y};
  for (int i = 1; i <= 12; ++i) {
    const float a = kPi * static_cast<float>(i) / 12;
    const Vec2 next{arch.x + r * std::cos(a), arch.y + r * std::sin(a)};
    painter_.Line(previous, next, s * 0.09f, Painter::Shade(gold, 0.8f));
    previous = next;
  }
  const Rect body{c.x - s * 0.32f, c.y - s * 0.4f, s * 0.64f, s * 0.46f};
  painter_.FillRoundedRect(body, s * 0.08f, gold);
  painter_.FillCircle({c.x, body.y + body.height * 0.6f}, s * 0.06f, dark);
  painter_.FillRect({c.x - s * 0.025f, body.y + body.height * 0.2f, s * 0.05f, body.height * 0.4f}, dark);
}

void UiRenderer::DrawCoin(const Rect& rect, float alpha) {
  const Vec2 c = rect.Center();
  const float r = std::min(rect.width, rect.height) / 2;
  painter_.FillCircle(c, r, Color{0.7f, 0.47f, 0.05f, alpha});
  painter_.FillCircle(c, r * 0.8f, Color{1, 0.8f, 0.2f, alpha});
  // A star struck in the middle (a bar could be read as a digit 1 beside the figure), and a
  // glint on the upper left.
  painter_.FillPolygon(StarPoints(c, r * 0.52f), Color{0.8f, 0.55f, 0.08f, alpha});
  painter_.FillCircle({c.x - r * 0.45f, c.y + r * 0.35f}, r * 0.12f, Color{1, 0.95f, 0.7f, alpha});
}

void UiRenderer::DrawStar(const Rect& rect, bool filled, Color tint) {
  const Vec2 c = rect.Center();
  const float r = std::min(rect.width, rect.height) / 2;
  if (filled) {
    painter_.FillPolygon(StarPoints(c, r), Painter::Shade(tint, 0.75f));
    painter_.FillPolygon(StarPoints(c, r * 0.8f), tint);
    return;
  }
  painter_.FillPolygon(StarPoints(c, r), Color{1, 1, 1, tint.a});
  painter_.FillRing(StarPoints(c, r), StarPoints(c, r * 0.76f), Painter::Shade(tint, 0.85f));
}

void UiRenderer::DrawTable(const Rect& rect, float alpha) {
  const float w = rect.width, h = rect.height;
  const Vec2 c{rect.x + w / 2, rect.y + h * 0.36f};
  const auto shaded = [alpha](Color color) { return Painter::WithAlpha(color, alpha); };
  painter_.FillEllipse({c.x, c.y - h * 0.12f}, w * 0.5f, h * 0.24f, shaded({0.2f, 0.55f, 0.55f, 1}));
  painter_.FillEllipse({c.x, c.y - h * 0.12f}, w * 0.46f, h * 0.2f, shaded({0.25f, 0.68f, 0.66f, 1}));
  // Far side first: the table hides the back row's legs.
  CharacterFigure::Pose pose;
  pose.unit = h * 0.27f;
  pose.pointAt = c;
  const auto figure = [&](int id, bool male, Vec2 feet, int mode, bool away) {
    pose.feet = feet;
    pose.mode = mode;
    pose.facingAway = away;
    CharacterFigure::Draw(painter_, CharacterFigure::LookFor({id, !male}), pose);
  };
  figure(2, false, {c.x - w * 0.27f, c.y - h * 0.02f}, 0, false);
  figure(3, true, {c.x, c.y + h * 0.04f}, 3, false);
  figure(4, false, {c.x + w * 0.27f, c.y - h * 0.02f}, 0, false);
  painter_.FillEllipse({c.x, c.y - h * 0.02f}, w * 0.3f, h * 0.1f, shaded({0.45f, 0.25f, 0.12f, 1}));
  painter_.FillEllipse({c.x, c.y + h * 0.01f}, w * 0.3f, h * 0.1f, shaded({0.72f, 0.45f, 0.24f, 1}));
  painter_.FillEllipse({c.x, c.y + h * 0.01f}, w * 0.24f, h * 0.075f, shaded({0.8f, 0.54f, 0.3f, 1}));
  pose.unit = h * 0.3f;
  figure(1, true, {c.x, rect.y + h * 0.02f}, 0, true);
}

void UiRenderer::DrawSpeaker(const Rect& rect, Color tint) {
  const float s = std::min(rect.width, rect.height);
  const Vec2 c = rect.Center();
  // The box and the cone, facing right, then two arcs of sound.
  painter_.FillRect({c.x - s * 0.34f, c.y - s * 0.12f, s * 0.16f, s * 0.24f}, tint);
  painter_.FillConvexPolygon({{c.x - s * 0.2f, c.y - s * 0.12f}, {c.x + s * 0.02f, c.y - s * 0.3f},
                        {c.x + s * 0.02f, c.y + s * 0.3f}, {c.x - s * 0.2f, c.y + s * 0.12f}},
                       tint);
  for (float r : {s * 0.16f, s * 0.3f}) {
    Vec2 previous{c.x + s * 0.06f + r * std::cos(-kPi / 4), c.y + r * std::sin(-kPi / 4)};
    for (int i = 1; i <= 8; ++i) {
      const float a = -kPi / 4 + kPi / 2 * static_cast<float>(i) / 8;
      const Vec2 next{c.x + s * 0.06f + r * std::cos(a), c.y + r * std::sin(a)};
      painter_.Line(previous, next, s * 0.06f, tint);
      previous = next;
    }
  }
}

void UiRenderer::DrawHand(const Rect& rect, float alpha) {
  const float s = std::min(rect.width, rect.height);
  const Vec2 c = rect.Center();
  const Color skin{0.99f, 0.82f, 0.66f, alpha}, edge{0.45f, 0.27f, 0.15f, alpha}, cuff{0.2f, 0.45f, 0.9f, alpha};
  const auto layer = [&](float grow, Color fist, Color finger) {
    // The index finger reaches left to the tip at the rect's left edge; the fist and three
    // folded fingers behind it; the cuff at the right.
    const Rect index{rect.x + s * 0.04f, c.y + s * 0.02f, s * 0.5f, s * 0.16f};
    const Rect hand{c.x - s * 0.18f, c.y - s * 0.26f, s * 0.44f, s * 0.44f};
    const auto grown = [grow](const Rect& r) {
      return Rect{r.x - grow, r.y - grow, r.width + 2 * grow, r.height + 2 * grow};
    };
    painter_.FillRoundedRect(grown(index), s * 0.08f + grow, finger);
    painter_.FillRoundedRect(grown(hand), s * 0.12f + grow, fist);
  };
  layer(s * 0.035f, edge, edge);
  layer(0, skin, skin);
  for (int i = 0; i < 3; ++i)
    painter_.Line({c.x - s * 0.16f, c.y - s * 0.05f - s * 0.1f * static_cast<float>(i)},
                  {c.x + s * 0.02f, c.y - s * 0.05f - s * 0.1f * static_cast<float>(i)}, s * 0.02f, edge);
  painter_.FillRoundedRect({c.x + s * 0.26f, c.y - s * 0.3f, s * 0.16f, s * 0.52f}, s * 0.04f, cuff);
}

void UiRenderer::DrawLabel(Painter& painter, TextCache& texts, const Text& text, const Rect& screenRect,
                           float basePixelSize, float layoutWidth, float scale) {
  if (text.GetText().empty() || scale <= 0) return;
  int wrap = layoutWidth >= 8 ? static_cast<int>(layoutWidth) : 0;
  const TextCache::Entry& e = texts.Get(text, static_cast<int>(std::lround(basePixelSize)), wrap);
  if (!e.texture) return;
  float w = static_cast<float>(e.width) * scale;
  float h = static_cast<float>(e.height) * scale;
  if (screenRect.width > 0 && w > screenRect.width) {
    float fit = screenRect.width / w;
    w *= fit;
    h *= fit;
  }
  int a = static_cast<int>(text.alignment);
  int column = a % 3, row = a / 3;  // row 0 = upper
  float x = column == 0 ? screenRect.x : column == 1 ? screenRect.x + (screenRect.width - w) / 2
                                                     : screenRect.x + screenRect.width - w;
  float y = row == 0 ? screenRect.y + screenRect.height - h
            : row == 1 ? screenRect.y + (screenRect.height - h) / 2
                       : screenRect.y;
  painter.DrawTexture(e.texture, {x, y, w, h}, text.GetColor().a);
}
