#pragma once
// WorldRenderer: draws the scene world under the UI: a courtyard floor, and through the main
// camera (Camera::Main(), perspective projection of world points) the table of each
// Environment_Info, the seated characters (Character_Info) sorted far to near, the turn arrow,
// the name tags and speech bubbles (world-space Text), and playing ParticleSystems as bursts of
// confetti. Each seat is a CharacterFigure of its character id in the pose of its Animator's
// "Mode", glowing while its Outline is enabled. Called by FrontEnd once a frame before the UI.
#include <unordered_map>
#include <vector>

#include "platform/Math.h"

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

private:
  struct Projected {
    Vec2 point;
    float depth = 0;
    float unit = 0;  // screen pixels per world unit at that depth
    bool visible = false;
  };

  Projected Project(const Camera& camera, Vec3 world) const;
  void Collect(Object& object);
  void DrawFloor();
  void DrawTable(const Camera& camera, Object& environment);
  void DrawCharacter(const Camera& camera, Character_Info& seat, Vec2 tableCenter);
  void DrawTag(const Camera& camera, Text& text);
  void DrawArrow(const Camera& camera, Object& arrow);
  void DrawBurst(const Camera& camera, ParticleSystem& particles);

  Painter& painter_;
  TextCache& texts_;
  std::vector<Object*> environments_;
  std::vector<Character_Info*> seats_;
  std::vector<Text*> tags_;
  std::vector<Object*> arrows_;
  std::vector<ParticleSystem*> bursts_;
  std::unordered_map<const ParticleSystem*, double> burstStarted_;
  // The 2D view over the projected world: points scale by zoom_ about focusFrom_, which is
  // shown at focusTo_.
  float zoom_ = 1;
  Vec2 focusFrom_, focusTo_;
};
