#include "frontend/WorldRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/Engine.h"
#include "frontend/CharacterFigure.h"
#include "frontend/Painter.h"
#include "frontend/TextCache.h"
#include "frontend/WorldView.h"
#include "platform/Animator.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Figure.h"
#include "platform/Marker.h"
#include "platform/NameTag.h"
#include "platform/Object.h"
#include "platform/Outline.h"
#include "platform/ParticleSystem.h"
#include "platform/RoundTable.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "platform/Time.h"

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTableRadius = 1.05f;
constexpr float kFloorRadius = WorldView::kFloorRadius;
constexpr Color kSky{0.55f, 0.82f, 0.98f, 1};
constexpr Color kSand{0.99f, 0.78f, 0.48f, 1};
constexpr float kSkyShare = 0.35f;  // of the screen's height, from the top

float Hash(std::uint32_t i, std::uint32_t salt) {
  std::uint32_t h = i * 2654435761u ^ (salt * 40503u + 0x9e3779b9u);
  h ^= h >> 15;
  h *= 2246822519u;
  h ^= h >> 13;
  return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

// The figure a tag belongs to: the nearest one up its parents.
const Figure* FigureOf(const Object* o) {
  for (; o; o = o->Parent())
    if (const auto* figure = o->GetComponent<Figure>()) return figure;
  return nullptr;
}
}  // namespace

void WorldRenderer::Collect(Object& object) {
  if (!object.ActiveInHierarchy() || object.GetComponent<Canvas>()) return;
  if (const auto* table = object.GetComponent<RoundTable>()) tables_.push_back(table);
  if (const auto* figure = object.GetComponent<Figure>(); figure && figure->Enabled()) figures_.push_back(figure);
  if (auto* text = object.GetComponent<Text>(); text && text->Enabled()) tags_.push_back(text);
  if (const auto* marker = object.GetComponent<Marker>()) markers_.push_back(marker);
  if (auto* p = object.GetComponent<ParticleSystem>(); p && p->IsPlaying()) bursts_.push_back(p);
  for (Object* child : object.Children()) Collect(*child);
}

void WorldRenderer::Draw() {
  tables_.clear();
  figures_.clear();
  tags_.clear();
  markers_.clear();
  bursts_.clear();
  view_.reset();
  Scene* scene = Engine::HasCurrent() ? Engine::Current().ActiveScene() : nullptr;
  Camera* camera = Camera::Main();
  if (!scene || !camera) {
    // No world to see (the splash, or screens whose panels cover it): a plain sky, which the
    // renderer clears in one go.
    painter_.Clear(kSky);
    return;
  }
  for (Object* root : scene->Roots()) Collect(*root);

  std::erase_if(burstStarted_, [this](const auto& kv) {
    return std::find(bursts_.begin(), bursts_.end(), kv.first) == bursts_.end();
  });

  Vec3 tableCenter = tables_.empty() ? Vec3{} : tables_.front()->GetObject()->Position();
  if (tables_.empty() && !figures_.empty()) {
    for (const Figure* f : figures_) tableCenter = tableCenter + f->GetObject()->Position();
    tableCenter = tableCenter / static_cast<float>(figures_.size());
  }
  // The table fills the middle of the screen, whatever the camera's distance.
  view_.emplace(*camera, painter_.ScreenSize(), tableCenter);
  WorldView::Projected table = view_->Project(tableCenter + Vec3{0, kTableHeight, 0});

  // The floor and each table are opaque layers, drawn without blending.
  DrawFloor();
  painter_.FlushOpaque();

  // Far to near, the table among the characters.
  struct Item {
    float depth;
    const RoundTable* table;
    const Figure* figure;
  };
  std::vector<Item> items;
  for (const RoundTable* t : tables_) items.push_back({view_->Project(t->GetObject()->Position()).depth, t, nullptr});
  if (tables_.empty() && !figures_.empty()) items.push_back({table.depth, nullptr, nullptr});
  for (const Figure* figure : figures_)
    items.push_back({view_->Project(figure->GetObject()->Position()).depth, nullptr, figure});
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });
  // A figure behind a table is drawn first, and the table's opaque rug over it.
  std::vector<Vec2> rugAhead;
  const RoundTable* rugOf = nullptr;
  for (auto item = items.begin(); item != items.end(); ++item) {
    if (item->figure) {
      const auto next = std::find_if(item, items.end(), [](const Item& i) { return i.table != nullptr; });
      const RoundTable* ahead = next == items.end() ? nullptr : next->table;
      if (ahead != rugOf) rugAhead = ahead ? Ring(*ahead, kFloorRadius, 0) : std::vector<Vec2>{};
      rugOf = ahead;
      DrawFigure(*camera, *item->figure, table.point, rugAhead.empty() ? nullptr : &rugAhead);
    }
    if (item->table) {
      painter_.Flush();
      DrawTable(*item->table);
      painter_.FlushOpaque();
    }
  }

  for (ParticleSystem* p : bursts_) DrawBurst(*p);
  for (Text* tag : tags_) DrawTag(*tag, table);
  for (const Marker* marker : markers_) DrawArrow(*marker);
}

void WorldRenderer::DrawFloor() {
  Vec2 s = painter_.ScreenSize();
  // Sand cleared in one go, and the sky fading into it across the top third only: every pixel
  // filled costs a software renderer, a clear almost nothing.
  painter_.Clear(kSand);
  painter_.FillGradient({0, s.y * (1 - kSkyShare), s.x, s.y * kSkyShare}, kSand, kSky);
  // Bunting along the top edge: a festive courtyard.
  const Color flags[] = {{0.95f, 0.3f, 0.35f, 1}, {1, 0.8f, 0.2f, 1}, {0.3f, 0.7f, 0.95f, 1}, {0.4f, 0.8f, 0.4f, 1}};
  float step = s.x / 16;
  for (int i = 0; i < 16; ++i) {
    float x = step * static_cast<float>(i);
    float sag = 18 * std::sin(kPi * (x + step / 2) / s.x);
    painter_.FillTriangle({x + 6, s.y - 8 - sag}, {x + step - 6, s.y - 8 - sag}, {x + step / 2, s.y - 70 - sag},
                          flags[i % 4]);
  }
}

std::vector<Vec2> WorldRenderer::Ring(const RoundTable& table, float radius, float height) const {
  const Vec3 c = table.GetObject()->Position();
  std::vector<Vec2> pts;
  for (int i = 0; i < 48; ++i) {
    float a = 2 * kPi * static_cast<float>(i) / 48;
    WorldView::Projected p = view_->Project(c + Vec3{radius * std::cos(a), height, radius * std::sin(a)});
    if (!p.visible) return {};
    pts.push_back(p.point);
  }
  return pts;
}

void WorldRenderer::DrawTable(const RoundTable& table) {
  const auto ring = [&](float radius, float height) { return Ring(table, radius, height); };
  // Opaque layers only: the table's shadow is the rug's colour darkened, not a translucent layer
  // over it. Nothing is drawn under what covers it: the rug's border is a ring round the rug,
  // and the rug a ring round the shadow.
  const Color rug{0.25f, 0.68f, 0.66f, 1};
  const std::vector<Vec2> rugInner = ring(kFloorRadius - 0.3f, 0.001f);
  const std::vector<Vec2> shadow = ring(kTableRadius * 0.95f, 0);
  painter_.FillRing(ring(kFloorRadius, 0), rugInner, Color{0.2f, 0.55f, 0.55f, 1});
  painter_.FillRing(rugInner, shadow, rug);
  painter_.FillConvexPolygon(shadow, Painter::Shade(rug, 0.82f));
  painter_.FillConvexPolygon(ring(kTableRadius, kTableHeight - 0.12f), Color{0.45f, 0.25f, 0.12f, 1});
  const std::vector<Vec2> topInner = ring(kTableRadius * 0.8f, kTableHeight);
  painter_.FillRing(ring(kTableRadius, kTableHeight), topInner, Color{0.72f, 0.45f, 0.24f, 1});
  painter_.FillConvexPolygon(topInner, Color{0.8f, 0.54f, 0.3f, 1});
}

void WorldRenderer::DrawFigure(const Camera& camera, const Figure& figure, Vec2 tableCenter,
                               const std::vector<Vec2>* coveredBy) {
  const Object* root = figure.GetObject();
  WorldView::Projected feet = view_->Project(root->Position());
  if (!feet.visible) return;
  CharacterFigure::Pose pose;
  pose.feet = feet.point;
  pose.unit = feet.unit * kFigureScale;
  pose.mode = figure.animator ? figure.animator->GetInteger(Figure::kPose) : 0;
  pose.time = Time::GameTime();
  pose.pointAt = tableCenter;
  pose.coveredBy = coveredBy;
  Vec3 toSeat = root->Position() - camera.GetObject()->Position();
  pose.facingAway = Vec3::Dot(root->Forward(), toSeat.Normalized()) > 0.35f;
  if (const Outline* outline = figure.outline; outline && outline->Enabled()) {
    pose.glow = true;
    pose.glowColor = outline->color;
    pose.glowWidth = outline->width;
  }
  CharacterFigure::Draw(painter_, CharacterFigure::LookFor(figure.look), pose);
}

void WorldRenderer::DrawTag(Text& text, const WorldView::Projected& table) {
  if (text.GetText().empty()) return;
  WorldView::Projected at = view_->Project(text.GetObject()->Position());
  if (!at.visible) return;
  const NameTag* tag = text.GetObject()->GetComponent<NameTag>();
  const Figure* figure = FigureOf(text.GetObject());
  const bool speaking = tag && tag->speaking;
  const int px = speaking ? kBubblePixels : kTagPixels;
  const TextCache::Entry& e = texts_.Get(text, px, 0);
  if (!e.texture) return;
  const float w = static_cast<float>(e.width), h = static_cast<float>(e.height);
  const int side = figure ? BubbleSide(view_->Project(figure->GetObject()->Position()), table) : 0;
  const Rect box = TagBox(at.point, at.unit, {w, h}, speaking, side);
  const Vec2 c = box.Center();
  if (speaking) {
    // The tail hangs from the bubble to the speaker, wherever the bubble has grown.
    const float tail = std::clamp(at.point.x, box.x + 24, box.x + box.width - 24);
    painter_.FillTriangle({tail - 18, box.y + 4}, {tail + 18, box.y + 4}, {tail - 4, box.y - 34},
                          Color{0.15f, 0.15f, 0.2f, 0.25f});
    painter_.FillRoundedRect({box.x + 4, box.y - 6, box.width, box.height}, box.height / 2, Color{0, 0, 0, 0.2f});
    painter_.FillRoundedRect(box, box.height / 2, Color::White());
    painter_.FillTriangle({tail - 16, box.y + 2}, {tail + 16, box.y + 2}, {tail - 4, box.y - 30}, Color::White());
  } else {
    const bool highlighted = tag && tag->highlighted;
    painter_.FillRoundedRect(box, box.height / 2, highlighted ? Color{1, 0.88f, 0.3f, 0.95f} : Color{1, 1, 1, 0.85f});
  }
  painter_.DrawTexture(e.texture, {c.x - w / 2, c.y - h / 2, w, h}, text.GetColor().a);
}

Rect WorldRenderer::TagBox(Vec2 anchor, float unit, Vec2 textSize, bool speaking, int side) {
  const float padX = speaking ? 26 : 16, padY = speaking ? 14 : 6;
  const Vec2 size{textSize.x + 2 * padX, textSize.y + 2 * padY};
  const Vec2 c{anchor.x, anchor.y + 0.35f * unit};
  Rect box{c.x - size.x / 2, c.y - size.y / 2, size.x, size.y};
  constexpr float kOverhang = 30;  // how far a growing bubble reaches back past its anchor
  if (speaking && side > 0) box.x = anchor.x - kOverhang;
  if (speaking && side < 0) box.x = anchor.x + kOverhang - size.x;
  return box;
}

int WorldRenderer::BubbleSide(const WorldView::Projected& seat, const WorldView::Projected& table) {
  constexpr float kOffMiddle = 100;  // pixels
  if (seat.depth >= table.depth) return 0;
  if (seat.point.x > table.point.x + kOffMiddle) return 1;
  if (seat.point.x < table.point.x - kOffMiddle) return -1;
  return 0;
}

WorldRenderer::Arrow WorldRenderer::PlaceArrow(const WorldView::Projected& anchor, const Rect& face,
                                              const std::vector<Rect>& others, float screenHeight) {
  Arrow arrow;
  arrow.size = std::max(0.32f * anchor.unit, 26.0f);
  // Just above the seat's tag or bubble, which sits 0.4 units below the anchor.
  arrow.tip = {anchor.point.x, anchor.point.y + 0.1f * anchor.unit + 52};
  const Rect above = ArrowBox(arrow, anchor.unit);
  const bool coversAFace =
      std::any_of(others.begin(), others.end(), [&](const Rect& other) { return above.Overlaps(other); });
  if (above.y + above.height <= screenHeight - kBuntingDepth && !coversAFace) return arrow;
  // At the lower half of the face: the bubble sits on the top of the head.
  arrow.sideways = true;
  arrow.tip = {face.x - 8, face.y + face.height * 0.3f};
  return arrow;
}

Rect WorldRenderer::ArrowBox(const Arrow& arrow, float unit) {
  const float s = arrow.size, bob = kArrowBob * unit, edge = kArrowEdge;
  // Pointing down: the head below the shaft; sideways: the same shape turned to point right.
  const float length = 1.1f * s + edge, half = 0.6f * s + edge;
  if (arrow.sideways) return {arrow.tip.x - length - bob, arrow.tip.y - half, length + edge + 2 * bob, 2 * half};
  return {arrow.tip.x - half, arrow.tip.y - edge - bob, 2 * half, length + edge + 2 * bob};
}

void WorldRenderer::DrawArrow(const Marker& marker) {
  const Vec3 position = marker.GetObject()->Position();
  WorldView::Projected at = view_->Project(position);
  if (!at.visible) return;
  // The arrow stands at the anchor of the figure whose turn it is.
  const Figure* speaker = nullptr;
  float nearest = 0;
  for (const Figure* figure : figures_) {
    if (!figure->markerAnchor) continue;
    const float d = (figure->markerAnchor->Position() - position).Length();
    if (!speaker || d < nearest) speaker = figure, nearest = d;
  }
  Rect face{at.point.x - 0.3f * at.unit, at.point.y - at.unit, 0.6f * at.unit, 0.6f * at.unit};
  std::vector<Rect> others;
  for (const Figure* figure : figures_) {
    const WorldView::Projected feet = view_->Project(figure->GetObject()->Position());
    (figure == speaker ? face : others.emplace_back()) = CharacterFigure::Face(feet.point, feet.unit * kFigureScale);
  }
  const Arrow placed = PlaceArrow(at, face, others, painter_.ScreenSize().y);
  const float s = placed.size;
  const float bob = static_cast<float>(std::sin(Time::GameTime() * 6)) * kArrowBob * at.unit;
  // Drawn pointing down in (along, across) terms, turned for the sideways arrow.
  const auto point = [&](float across, float along) {
    return placed.sideways ? Vec2{placed.tip.x - bob - along, placed.tip.y + across}
                           : Vec2{placed.tip.x + across, placed.tip.y + bob + along};
  };
  auto shape = [&](float grow, Color color) {
    const float wide = s * 0.6f + grow, base = s * 0.55f + grow * 0.5f;
    painter_.FillTriangle(point(-wide, base), point(wide, base), point(0, -grow), color);
    painter_.FillConvexPolygon({point(-s * 0.25f - grow, s * 0.5f), point(s * 0.25f + grow, s * 0.5f),
                          point(s * 0.25f + grow, s * 1.1f + grow), point(-s * 0.25f - grow, s * 1.1f + grow)},
                         color);
  };
  shape(kArrowEdge, Color::White());
  shape(0, Color{1, 0.35f, 0.2f, 1});
}

void WorldRenderer::DrawBurst(ParticleSystem& particles) {
  WorldView::Projected at = view_->Project(particles.GetObject()->Position());
  if (!at.visible) return;
  auto [it, inserted] = burstStarted_.try_emplace(&particles, Time::GameTime());
  const float duration = std::max(particles.duration, 0.1f);
  float k = static_cast<float>(Time::GameTime() - it->second) / duration;
  if (particles.loop) k -= std::floor(k);
  k = std::clamp(k, 0.0f, 1.0f);
  const float u = at.unit;
  if (k < 0.35f) {
    float f = k / 0.35f;
    painter_.FillCircle(at.point, (0.3f + 1.1f * f) * u, Color{1, 0.85f, 0.3f, 0.7f * (1 - f)});
    painter_.FillCircle(at.point, (0.2f + 0.6f * f) * u, Color{1, 1, 0.85f, 0.8f * (1 - f)});
  }
  const Color colors[] = {{1, 0.3f, 0.3f, 1}, {1, 0.8f, 0.2f, 1}, {0.3f, 0.75f, 1, 1},
                          {0.45f, 0.9f, 0.4f, 1}, {0.95f, 0.45f, 0.9f, 1}};
  const float alpha = 1 - k * k;
  for (std::uint32_t i = 0; i < 56; ++i) {
    float angle = Hash(i, 1) * 2 * kPi;
    float speed = 0.8f + 1.8f * Hash(i, 2);
    float travel = speed * (1 - (1 - k) * (1 - k)) * u;
    Vec2 p{at.point.x + std::cos(angle) * travel, at.point.y + std::sin(angle) * travel * 0.8f - 0.9f * k * k * u};
    float size = (0.05f + 0.06f * Hash(i, 3)) * u * (1 - 0.5f * k);
    Color c = Painter::WithAlpha(colors[i % 5], alpha);
    if (i % 2)
      painter_.FillRect({p.x - size / 2, p.y - size / 2, size, size * 0.7f}, c);
    else
      painter_.FillCircle(p, size / 2, c);
  }
}
