#pragma once
// Direct_Play: decides, each time the gameplay scene loads, whether the player lands on the main
// menu or goes straight into a match: the next single-player level after a win's next action
// (GameSetting::PlayDirectLevelMode), or a first-time player's guided start while the remote
// tutorial switch is on. While the scene is built it raises the black cover over a match that is
// about to start by itself; when it first runs it drives the character selection screen.
// Build it after GamePlayManager, so the save-data version rule has run before it reads the
// stored level and tutorial flag.
#include "platform/Component.h"

class GameSetting;
class Object;
class Player_Selection_Manager;

class Direct_Play : public Component {
public:
  Object* BlackImage = nullptr;
  GameSetting* _GameSetting = nullptr;
  Player_Selection_Manager* _Player = nullptr;
  Object* _DirectionalLight = nullptr;

protected:
  void Awake() override;
  void Start() override;

private:
  void PlayDirectLevel();
  void LightUnlessOnline();
};
