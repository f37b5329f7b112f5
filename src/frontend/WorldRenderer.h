#pragma once
// WorldRenderer: draws the scene world under the UI from the engine's model: a courtyard floor,
// and through the main camera (Camera::Main(), framed on the table by WorldView) each
// RoundTable, the Figures sorted far to near among them (a CharacterFigure of the figure's look
// in its animator's pose, glowing while its outline is enabled), each Marker as the turn arrow,
// the world-space Texts as name tags and speech bubbles (NameTag), and playing ParticleSystems
// as bursts of confetti. Called by FrontEnd once a frame before the UI.
#include <optional>
#include <unordered_map>
#include <vector>

#include "frontend/WorldView.h"
#include "platform/Math.h"
#include "platform/Rect.h"

class Camera;
class Figure;
class Marker;
class Object;
class Painter;
class ParticleSystem;
class RoundTable;
class Text;
class TextCache;

class WorldRenderer {
public:
  WorldRenderer(Painter& painter, TextCache& texts) : painter_(painter), texts_(texts) {}

  void Draw();

  // The table top's height above the floor, in world units.
  static constexpr float kTableHeight = 0.62f;
  // A seat's figure is drawn this many units tall per world unit.
  static constexpr float kFigureScale = 1.2f;
  // Pixel sizes of a name tag's text and of a speech bubble's.
  static constexpr int kTagPixels = 30;
  static constexpr int kBubblePixels = 46;
  // The panel of a name tag, or of a speech bubble (its tail hangs below to `anchor`), whose text
  // of `textSize` pixels belongs to the tag anchor projected at `anchor` with `unit` pixels per
  // world unit. A bubble takes the tag's place; `side` +1 grows it rightwards from the anchor,
  // -1 leftwards, 0 round it.
  static Rect TagBox(Vec2 anchor, float unit, Vec2 textSize, bool speaking, int side = 0);
  // Which way the bubble of a seat whose feet project at `seat` grows, with the table's centre at
  // `table`: a seat on the near side of the table and off its middle grows outwards, away from
  // the seats behind it, whose faces its big bubble would cover; the others stay round their tag.
  static int BubbleSide(const WorldView::Projected& seat, const WorldView::Projected& table);

  // The arrow's bob, in world units either way, and its white edge, in pixels.
  static constexpr float kArrowBob = 0.08f;
  static constexpr float kArrowEdge = 5;
  // How far down from the picture's top edge the bunting reaches, in pixels.
  static constexpr float kBuntingDepth = 100;
  // The turn arrow: its tip, its size, and whether it points down at the speaker from above or,
  // where that would reach into the bunting (a seat far back) or over another seat's face (a
  // seat in front of one), sideways from the left at the speaker's face.
  struct Arrow {
    Vec2 tip;
    float size = 0;
    bool sideways = false;
  };
  // The arrow of a seat whose arrow anchor projects at `anchor` and whose face is `face`, among
  // seats whose faces are `others`, on a picture `screenHeight` pixels high; and the box it
  // fills with its bobbing and white edge.
  static Arrow PlaceArrow(const WorldView::Projected& anchor, const Rect& face, const std::vector<Rect>& others,
                          float screenHeight);
  static Rect ArrowBox(const Arrow& arrow, float unit);

private:
  void Collect(Object& object);
  void DrawFloor();
  // The outline of `table`'s ring of `radius` at `height` on the screen; empty where part of it
  // is out of view.
  std::vector<Vec2> Ring(const RoundTable& table, float radius, float height) const;
  void DrawTable(const RoundTable& table);
  // `coveredBy`: the rug of a table drawn over the figure later, or none.
  void DrawFigure(const Camera& camera, const Figure& figure, Vec2 tableCenter, const std::vector<Vec2>* coveredBy);
  void DrawTag(Text& text, const WorldView::Projected& table);
  void DrawArrow(const Marker& marker);
  void DrawBurst(ParticleSystem& particles);

  Painter& painter_;
  TextCache& texts_;
  std::vector<const RoundTable*> tables_;
  std::vector<const Figure*> figures_;
  std::vector<Text*> tags_;
  std::vector<const Marker*> markers_;
  std::vector<ParticleSystem*> bursts_;
  std::unordered_map<const ParticleSystem*, double> burstStarted_;
  std::optional<WorldView> view_;  // this frame's framing of the table
};
