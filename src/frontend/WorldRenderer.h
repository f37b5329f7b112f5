#pragma once
// WorldRenderer: draws the scene world under the UI: a courtyard floor, and through the main
// camera (Camera::Main(), framed on the table by WorldView) the table of each Environment_Info,
// the seated characters (Character_Info) sorted far to near, the turn arrow, the name tags and
// speech bubbles (world-space Text), and playing ParticleSystems as bursts of confetti. Each seat
// is a CharacterFigure of its character id in the pose of its Animator's "Mode", glowing while
// its Outline is enabled. Called by FrontEnd once a frame before the UI.
#include <optional>
#include <unordered_map>
#include <vector>

#include "frontend/WorldView.h"
#include "platform/Math.h"
#include "platform/Rect.h"

class Camera;
class Character_Info;
class Object;
class Painter;
class ParticleSystem;
class Text;
class TextCache;

class WorldRenderer {
public:
  WorldRenderer(Painter& painter, TextCache& texts) : painter_(painter), texts_(texts) {}

  void Draw();

  // Pixel sizes of a name tag's text and of a speech bubble's.
  static constexpr int kTagPixels = 30;
  static constexpr int kBubblePixels = 46;
  // The panel of a name tag, or of a speech bubble (its tail hangs below), whose text of
  // `textSize` pixels belongs to the tag anchor projected at `anchor` with `unit` pixels per
  // world unit.
  static Rect TagBox(Vec2 anchor, float unit, Vec2 textSize, bool speaking);

private:
  void Collect(Object& object);
  void DrawFloor();
  void DrawTable(Object& environment);
  void DrawCharacter(const Camera& camera, Character_Info& seat, Vec2 tableCenter);
  void DrawTag(Text& text);
  void DrawArrow(Object& arrow);
  void DrawBurst(ParticleSystem& particles);

  Painter& painter_;
  TextCache& texts_;
  std::vector<Object*> environments_;
  std::vector<Character_Info*> seats_;
  std::vector<Text*> tags_;
  std::vector<Object*> arrows_;
  std::vector<ParticleSystem*> bursts_;
  std::unordered_map<const ParticleSystem*, double> burstStarted_;
  std::optional<WorldView> view_;  // this frame's framing of the table
};
