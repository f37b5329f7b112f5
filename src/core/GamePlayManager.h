#pragma once
// GamePlayManager: a component of the gameplay scene. When the scene is built it resets the
// shared game state (which also applies the save-data version rule) and asks for the banner, so
// every load of the gameplay scene starts in GamePlay mode, single player, with no round limit.
#include "platform/Component.h"

class GameSetting;

class GamePlayManager : public Component {
public:
  GameSetting* _GameSetting = nullptr;

protected:
  void Awake() override;
};
